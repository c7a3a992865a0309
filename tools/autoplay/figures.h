// Figures over many games of one difficulty: how many were finished, in how many days
// walked home (median and 90th percentile), how many tries those days took (a death and
// the day loaded again is one more), how many deaths there were per day, how many games
// ended for lack of money (or with a day never walked home), and the slowest frame of all.
#pragma once

#include <chrono>
#include <iosfwd>
#include <vector>

#include "tools/autoplay/bot.h"

namespace orvanta::autoplay {

struct Figures {
  int games = 0;
  int finished = 0;
  int died = 0;   // a day never walked home, however often tried
  int broke = 0;
  int stuck = 0;
  int withProblems = 0;
  int deaths = 0;
  std::vector<std::int64_t> daysToFinish;
  std::vector<std::int64_t> triesPerDay;  // of every day of every game
  std::chrono::nanoseconds slowestFrame{};

  void add(const GameResult& game, std::chrono::nanoseconds slowest);
  // The p-th percentile (0..100) of the days to finish, nearest rank; 0 when none finished.
  std::int64_t daysPercentile(int p) const { return percentile(daysToFinish, p); }
  std::int64_t triesPercentile(int p) const { return percentile(triesPerDay, p); }
  // Deaths per day played (walked home or not).
  double deathsPerDay() const;
  void print(std::ostream& out, Difficulty difficulty) const;

  static std::int64_t percentile(std::vector<std::int64_t> values, int p);
};

}  // namespace orvanta::autoplay
