/*
 * Keeps one-shot and periodic timers and runs the due ones when runDue() is called. A Timer handle
 * and the entries_ list share an Entry, so cancel() only marks it dead and runDue() removes it
 * later. nextDue() gives the earliest live time, or nothing, so a caller can tell how long to
 * sleep.
 */
#include "engine/runtime/timers.h"

#include <algorithm>

#include "engine/runtime/uncaught.h"

namespace engine {

struct Timer::Entry {
  TimePoint due;
  Duration period{};  // zero for a one-shot delay
  std::uint64_t seq = 0;
  std::int64_t fired = 0;
  bool live = true;
  std::function<void()> once;
  std::function<void(std::int64_t)> repeat;
};

void Timer::cancel() {
  if (entry_) {
    entry_->live = false;
    // Dropping the callbacks releases what they captured now, without waiting for the next sweep.
    entry_->once = nullptr;
    entry_->repeat = nullptr;
  }
}

bool Timer::active() const { return entry_ && entry_->live; }

Timer Timers::after(Duration delay, std::function<void()> fn) {
  auto e = std::make_shared<Timer::Entry>();
  e->due = clock_.now() + std::max(delay, Duration::zero());
  e->seq = nextSeq_++;
  e->once = std::move(fn);
  entries_.push_back(e);
  return Timer(e);
}

Timer Timers::every(Duration period, std::function<void(std::int64_t)> fn) {
  auto e = std::make_shared<Timer::Entry>();
  // A zero period would fire every turn and never let the loop sleep.
  e->period = std::max(period, Duration(std::chrono::milliseconds(1)));
  e->due = clock_.now() + e->period;
  e->seq = nextSeq_++;
  e->repeat = std::move(fn);
  entries_.push_back(e);
  return Timer(e);
}

void Timers::runDue() {
  TimePoint now = clock_.now();
  std::erase_if(entries_, [](const auto& e) { return !e->live; });
  // Callbacks may add timers to entries_, so the run walks a list of its own; a timer added
  // meanwhile waits for the next call, even with no delay.
  std::vector<std::shared_ptr<Timer::Entry>> due;
  for (const auto& e : entries_) {
    if (e->due <= now) due.push_back(e);
  }
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a->due != b->due ? a->due < b->due : a->seq < b->seq;
  });
  for (const auto& e : due) {
    if (!e->live) continue;  // cancelled by an earlier one this turn
    if (e->period == Duration::zero()) {
      e->live = false;
      auto fn = std::move(e->once);
      runGuarded("a timer", fn);
    } else {
      e->due += e->period;
      // With a 50 ms period, due at 100 and now at 230, 150 has passed too, so the callback runs
      // once and is next due at 280.
      if (e->due <= now) e->due = now + e->period;  // skip missed beats, never bunch
      e->fired++;
      auto fn = e->repeat;  // the callback may cancel its own timer
      runGuarded("a periodic timer", [&] { fn(e->fired); });
    }
  }
  std::erase_if(entries_, [](const auto& e) { return !e->live; });
}

std::optional<TimePoint> Timers::nextDue() const {
  std::optional<TimePoint> next;
  for (const auto& e : entries_) {
    if (e->live && (!next || e->due < *next)) next = e->due;
  }
  return next;
}

}  // namespace engine
