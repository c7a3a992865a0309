/*
 * Makes each day's generator from the random device, unless a shared slot holds a fixed seed that
 * a guard object has put there.
 */
#include "field/field_random.h"

namespace orvanta {

namespace {
std::optional<std::uint32_t>& fixedSeed() {
  static std::optional<std::uint32_t> seed;
  return seed;
}
}  // namespace

std::mt19937 newDayRandom() {
  if (fixedSeed()) return std::mt19937(*fixedSeed());
  std::random_device device;
  return std::mt19937(device());
}

FixedDaySeed::FixedDaySeed(std::uint32_t seed) : previous_(fixedSeed()) { fixedSeed() = seed; }
// Puts back the value saved on construction, so nested guards must end in reverse order.
FixedDaySeed::~FixedDaySeed() { fixedSeed() = previous_; }

}  // namespace orvanta
