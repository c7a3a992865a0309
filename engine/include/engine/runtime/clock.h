// Clocks. A ClockSource gives real time; the loop reads it once per turn. FakeClock is the
// source tests move by hand. WorldClock is game time: it follows its source but stands
// still while paused, so a paused world neither moves nor fires its world timers.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

using Duration = std::chrono::nanoseconds;
using TimePoint = std::chrono::nanoseconds;  // since the clock's own start

inline constexpr Duration milliseconds(std::int64_t ms) { return std::chrono::milliseconds(ms); }
inline double toSeconds(Duration d) { return std::chrono::duration<double>(d).count(); }

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual TimePoint now() const = 0;
};

// Monotonic wall time since construction, in whole microseconds: the steps between turns
// are then short numbers, written down exactly when a field day is recorded.
class RealClock final : public ClockSource {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  TimePoint now() const override {
    return std::chrono::floor<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// Time that moves only when a test says so. It never goes backwards.
class FakeClock final : public ClockSource {
 public:
  TimePoint now() const override { return now_; }
  void advance(Duration by) {
    if (by > Duration::zero()) now_ += by;
  }
  void setNow(TimePoint t) {
    if (t > now_) now_ = t;
  }

 private:
  TimePoint now_{};
};

// The loop's time. While held, every reading gives the moment the turn began, so that
// everything a turn does (its input, its timers, the world's step, the frame) happens at
// one instant: a turn played again at that instant does the same. Between turns it reads
// its source.
class TurnClock final : public ClockSource {
 public:
  explicit TurnClock(const ClockSource& source) : source_(source) {}
  TimePoint now() const override { return held_ ? *held_ : source_.now(); }
  void hold() { held_ = source_.now(); }
  void release() { held_.reset(); }

 private:
  const ClockSource& source_;
  std::optional<TimePoint> held_;
};

// Time of the game world: the source's time minus every stretch spent paused.
class WorldClock {
 public:
  explicit WorldClock(const ClockSource& source) : source_(source) {}

  TimePoint now() const { return paused_ ? pausedAt_ - lost_ : source_.now() - lost_; }
  bool paused() const { return paused_; }
  void pause() {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = source_.now();
  }
  void resume() {
    if (!paused_) return;
    paused_ = false;
    lost_ += source_.now() - pausedAt_;
  }

 private:
  const ClockSource& source_;
  bool paused_ = false;
  TimePoint pausedAt_{};
  Duration lost_{};
};

}  // namespace engine
