// DayRecorder: the running game writes down its last field day (see field_day_replay.h),
// so that a player who saw a strange day can send the file and the day can be played
// again exactly. A day begins in the turn the field shows and ends in the turn it goes.
// The file is begun over the last day's when the day begins, and written whole when it
// ends or when the game closes during the day.
//
// While the day runs a turn costs one number appended to a list made room for in
// advance, and an input one entry; nothing is written to disk until the day ends.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/global_machine.h"
#include "engine/runtime/loop.h"
#include "engine/state/subscription.h"
#include "field/field_random.h"
#include "shell/field_day_replay.h"

namespace orvanta {

class DayRecorder {
 public:
  // `file` empty: no day is recorded (there is no documents folder).
  DayRecorder(engine::Loop& loop, GlobalMachine& machine, std::filesystem::path file);
  ~DayRecorder();
  DayRecorder(const DayRecorder&) = delete;
  DayRecorder& operator=(const DayRecorder&) = delete;

 private:
  void watch(const GlobalState& state);
  void turn(engine::TimePoint now, const std::vector<engine::InputEvent>& events);
  void write(bool ended);

  engine::Loop& loop_;
  std::filesystem::path file_;
  engine::Subscription stages_;
  engine::Subscription turns_;
  std::optional<FieldDayReplay> day_;
  // The day's chance, drawn here so that it can be written down; fixed while the field is
  // made and for as long as the day lasts.
  std::optional<FixedDaySeed> seed_;
  engine::TimePoint lastTurn_{};
};

}  // namespace orvanta
