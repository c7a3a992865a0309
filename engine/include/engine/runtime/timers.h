// One-shot delays and periodic timers on a clock, run by the loop each turn.
//
// Due timers fire in the order they fell due (ties in the order they were made). A periodic
// timer fires at most once per turn: when the loop falls behind it skips the beats it
// missed instead of firing them in a bunch, and it counts its own firings. A timer
// cancelled before it fires never fires, also when cancelled by another timer in the
// same turn. A timer that throws is reported on the console; the others still run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime/clock.h"

namespace engine {

class Timer {
 public:
  Timer() = default;
  void cancel();
  bool active() const;

 private:
  friend class Timers;
  struct Entry;
  explicit Timer(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
  std::shared_ptr<Entry> entry_;
};

class Timers {
 public:
  explicit Timers(const ClockSource& clock) : clock_(clock) {}

  Timer after(Duration delay, std::function<void()> fn);
  // fn gets how many times this timer has fired, 1 on the first firing.
  Timer every(Duration period, std::function<void(std::int64_t)> fn);

  // Fires everything due now. Timers made while running wait for the next turn.
  void runDue();
  // When the earliest live timer falls due, if any.
  std::optional<TimePoint> nextDue() const;

 private:
  const ClockSource& clock_;
  std::uint64_t nextSeq_ = 0;
  std::vector<std::shared_ptr<Timer::Entry>> entries_;
};

}  // namespace engine
