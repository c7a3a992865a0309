// Figures over many games of one difficulty: how many were finished, in how many days
// (median and 90th percentile), how many ended in death or for lack of money, and the
// slowest frame of all.
#pragma once

#include <chrono>
#include <iosfwd>
#include <vector>

#include "tools/autoplay/bot.h"

namespace orvanta::autoplay {

struct Figures {
  int games = 0;
  int finished = 0;
  int died = 0;
  int broke = 0;
  int stuck = 0;
  int withProblems = 0;
  std::vector<std::int64_t> daysToFinish;
  std::chrono::nanoseconds slowestFrame{};

  void add(const GameResult& game, std::chrono::nanoseconds slowest);
  // The p-th percentile (0..100) of the days to finish, nearest rank; 0 when none finished.
  std::int64_t daysPercentile(int p) const;
  void print(std::ostream& out, Difficulty difficulty) const;
};

}  // namespace orvanta::autoplay
