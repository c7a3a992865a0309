// Fuzz target: arbitrary bytes as a recorded field day, as players send them to be played
// again. The reader must give a day or the reason it cannot, never crash; a day it gives
// holds only what the player can play again (a turn time for every turn, the inputs within
// them, a window that opens), and writes back to a text that reads back as the same day.
#include <cstdint>
#include <sstream>
#include <string>

#include "shell/field_day_replay.h"
#include "shell/replay_text.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

std::string written(const orvanta::FieldDayReplay& day) {
  std::ostringstream out;
  writeFieldDay(out, day);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvanta;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  auto read = readFieldDay(in);
  const auto* day = std::get_if<FieldDayReplay>(&read);
  if (!day) {
    check(!std::get<std::string>(read).empty());
    return 0;
  }
  check(!day->stepsUs.empty() && day->lastTurn == day->stepsUs.size() - 1);
  check(day->inputs.empty() || day->inputs.back().turn <= day->lastTurn);
  check(replay_text::windowFits(float(day->width), float(day->height), day->pixelScale));

  const std::string text = written(*day);
  std::istringstream back(text);
  auto again = readFieldDay(back);
  const auto* same = std::get_if<FieldDayReplay>(&again);
  check(same && written(*same) == text && same->start == day->start && same->saved == day->saved);
  return 0;
}
