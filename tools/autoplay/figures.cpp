/*
 * Adds up the results of many games and prints them as one line of statistics. Each finished bot
 * game goes through add(), which raises the counters and gathers the days and tries in lists. The
 * medians, the 90th percentiles and the deaths per day are worked out from these when print()
 * asks, so games can be added in any sequence.
 */
#include "tools/autoplay/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace orvanta::autoplay {

void Figures::add(const GameResult& game, std::chrono::nanoseconds slowest) {
  ++games;
  switch (game.end) {
    case GameEnd::finished:
      ++finished;
      // The list has one entry for each day walked home, so its length is the number of days.
      daysToFinish.push_back(std::int64_t(game.triesPerDay.size()));
      break;
    case GameEnd::died: ++died; break;
    case GameEnd::broke: ++broke; break;
    case GameEnd::stuck: ++stuck; break;
    // A stopped game raises no counter of its own, but its tries and deaths still count below.
    case GameEnd::stopped: break;
  }
  for (int tries : game.triesPerDay) triesPerDay.push_back(tries);
  deaths += game.deaths;
  if (!game.problems.empty()) ++withProblems;
  slowestFrame = std::max(slowestFrame, slowest);
}

std::int64_t Figures::percentile(std::vector<std::int64_t> values, int p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank, counted from 1: of four values, p = 50 gives rank 2 and p = 90 gives 3.6,
  // rounded up to 4. For p = 0 the rank would be 0, so it is clamped to 1, the smallest value.
  auto rank = std::size_t(std::ceil(double(p) / 100 * double(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double Figures::deathsPerDay() const {
  // A game that ended in death died on a day it never walked home: that day counts too.
  std::size_t days = triesPerDay.size() + std::size_t(died);
  return days == 0 ? 0 : double(deaths) / double(days);
}

void Figures::print(std::ostream& out, Difficulty difficulty) const {
  out << "difficulty " << nameOf(difficulty) << ": " << games << " games, " << finished << " finished";
  if (finished > 0) out << " in " << daysPercentile(50) << " days (median), " << daysPercentile(90) << " (p90)";
  char perDay[32];
  std::snprintf(perDay, sizeof perDay, "%.2f", deathsPerDay());
  out << "; tries per day " << triesPercentile(50) << " (median), "
      << (triesPerDay.empty() ? 0 : *std::max_element(triesPerDay.begin(), triesPerDay.end())) << " (worst); "
      << perDay << " deaths per day; " << broke << " lost for money";
  if (died > 0) out << ", " << died << " with a day never walked home";
  if (stuck > 0) out << ", " << stuck << " stuck";
  if (withProblems > 0) out << ", " << withProblems << " with problems";
  out << "; slowest frame " << std::chrono::duration<double, std::milli>(slowestFrame).count() << " ms\n";
}

}  // namespace orvanta::autoplay
