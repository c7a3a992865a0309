// DayRecorder: the running game writes down its last field day (see field_day_replay.h),
// so that a player who saw a strange day can send the file and the day can be played
// again exactly. A day begins in the turn the field shows and ends in the turn it goes.
// The file is begun over the last day's when the day begins, and written whole when it
// ends, when the game closes during the day, and when the window loses the focus during
// it: a browser's page is hidden that way before its tab is closed, and never hears of a
// close. A day written before its end ends where it was written, as a closed window's
// does; played on, it is written again.
//
// While the day runs a turn costs one number appended to a list made room for in
// advance, and an input one entry; nothing else is written until the day ends or the
// focus goes. A write counts once the file system says it is kept; one that fails, or a
// store the browser refuses, gives the log one line until a write is kept again.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/global_machine.h"
#include "engine/runtime/loop.h"
#include "engine/state/lifetime.h"
#include "engine/state/subscription.h"
#include "field/field_random.h"
#include "shell/field_day_replay.h"
#include "store/file_system.h"

namespace orvanta {

class DayRecorder {
 public:
  // `file` empty: no day is recorded (there is no documents folder). `log` outlives this.
  DayRecorder(engine::Loop& loop, GlobalMachine& machine, std::unique_ptr<FileSystem> fs, std::filesystem::path file,
              std::ostream& log);
  ~DayRecorder();
  DayRecorder(const DayRecorder&) = delete;
  DayRecorder& operator=(const DayRecorder&) = delete;

 private:
  void watch(const GlobalState& state);
  void turn(engine::TimePoint now, const std::vector<engine::InputEvent>& events);
  void write(bool ended);
  void written(const std::optional<std::string>& failure);

  engine::Loop& loop_;
  std::unique_ptr<FileSystem> fs_;
  std::filesystem::path file_;
  std::ostream& log_;
  bool writeFailed_ = false;
  engine::Subscription stages_;
  engine::Subscription turns_;
  std::optional<FieldDayReplay> day_;
  // The day's chance, drawn here so that it can be written down; fixed while the field is
  // made and for as long as the day lasts.
  std::optional<FixedDaySeed> seed_;
  engine::TimePoint lastTurn_{};
  engine::Lifetime lifetime_;  // the file system's answers after the game has closed go nowhere
};

}  // namespace orvanta
