// Fuzz target: arbitrary bytes as the player's settings file. The decoder must give
// settings or none, never crash; settings it gives lie within their bounds and come back
// the same through a write and a read.
#include <cmath>
#include <cstdint>
#include <string>

#include "store/player_settings.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

bool within(double volume) { return volume >= 0 && volume <= 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvanta;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto settings = decodePlayerSettings(text);
  if (!settings) return 0;
  check(within(settings->musicVolume) && within(settings->effectsVolume));
  check(!settings->window || (settings->window->width > 0 && settings->window->height > 0));
  const auto again = decodePlayerSettings(encodePlayerSettings(*settings));
  check(again && *again == *settings);
  return 0;
}
