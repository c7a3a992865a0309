/*
 * Adds up the outcomes of many games and prints them as one line. add() takes one game's result
 * and keeps the days of finished games, from which print() draws the median and the p90.
 */
#include "tools/autoplay/figures.h"

#include <algorithm>
#include <cmath>
#include <ostream>


namespace orvanta::autoplay {

void Figures::add(const GameResult& game, std::chrono::nanoseconds slowest) {
  ++games;
  switch (game.end) {
    case GameEnd::finished:
      ++finished;
      daysToFinish.push_back(game.days);
      break;
    case GameEnd::died: ++died; break;
    case GameEnd::broke: ++broke; break;
    case GameEnd::stuck: ++stuck; break;
    // A stopped game has no outcome counter, so the outcomes may add up to less than `games`.
    case GameEnd::stopped: break;
  }
  if (!game.problems.empty()) ++withProblems;
  slowestFrame = std::max(slowestFrame, slowest);
}

std::int64_t Figures::daysPercentile(int p) const {
  if (daysToFinish.empty()) return 0;
  std::vector<std::int64_t> sorted = daysToFinish;
  std::sort(sorted.begin(), sorted.end());
  // For the days 3, 5, 8, 9, p = 50 gives rank 2, so 5, and p = 90 gives ceil(3.6) = 4, so 9. The
  // clamp lifts the rank 0 of p = 0 to 1.
  auto rank = std::size_t(std::ceil(double(p) / 100 * double(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void Figures::print(std::ostream& out, Difficulty difficulty) const {
  out << "difficulty " << nameOf(difficulty) << ": " << games << " games, " << finished << " finished";
  if (finished > 0) out << " in " << daysPercentile(50) << " days (median), " << daysPercentile(90) << " (p90)";
  out << ", " << died << " died, " << broke << " lost for money";
  if (stuck > 0) out << ", " << stuck << " stuck";
  if (withProblems > 0) out << ", " << withProblems << " with problems";
  out << "; slowest frame " << std::chrono::duration<double, std::milli>(slowestFrame).count() << " ms\n";
}

}  // namespace orvanta::autoplay
