// Chance on the field. Every day's world draws from a generator of its own, seeded afresh
// and unpredictably, so no two days are alike. A test (or a benchmark) that needs a day it
// can reason about fixes the seed for the days made while a FixedDaySeed lives.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace orvanta {

// The generator for a new field day.
std::mt19937 newDayRandom();

// While one lives, every new day's generator starts from `seed`; when it goes, the seed
// fixed before it (if any) holds again.
class FixedDaySeed {
 public:
  explicit FixedDaySeed(std::uint32_t seed);
  ~FixedDaySeed();
  FixedDaySeed(const FixedDaySeed&) = delete;
  FixedDaySeed& operator=(const FixedDaySeed&) = delete;

 private:
  std::optional<std::uint32_t> previous_;
};

// A uniform number in [0, 1).
inline double uniform(std::mt19937& random) { return std::uniform_real_distribution<double>(0, 1)(random); }

// A uniform whole number in [0, count).
inline int uniformIndex(std::mt19937& random, int count) {
  return std::uniform_int_distribution<int>(0, count - 1)(random);
}

}  // namespace orvanta
