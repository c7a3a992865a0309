/*
 * Tests Timers and WorldClock against a FakeClock, whose time starts at zero and moves when a test
 * calls advance. Advancing runs no callbacks by itself: they run inside runDue, so a test
 * advances, calls runDue, then checks what the callbacks recorded.
 */
#include "engine/runtime/timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Timers, FireInDueOrderAndOnlyWhenDue) {
  FakeClock clock;
  Timers timers(clock);
  std::vector<std::string> log;
  timers.after(milliseconds(30), [&] { log.push_back("c"); });
  timers.after(milliseconds(10), [&] { log.push_back("a"); });
  timers.after(milliseconds(10), [&] { log.push_back("b"); });  // same time: made later, fires later
  clock.advance(milliseconds(9));
  timers.runDue();
  EXPECT_TRUE(log.empty());
  // The clock stands at 9 ms here, yet nextDue gives 10 ms: it is a point in time, not the time
  // left.
  EXPECT_EQ(timers.nextDue(), TimePoint(milliseconds(10)));
  clock.advance(milliseconds(100));
  timers.runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(timers.nextDue());
}

TEST(Timers, CancelledTimersNeverFireEvenWhenCancelledByAnEarlierOne) {
  FakeClock clock;
  Timers timers(clock);
  int fired = 0;
  // Declared before first so that its callback can capture it; the real timer is assigned before
  // anything runs.
  Timer second;
  Timer first = timers.after(milliseconds(5), [&] { second.cancel(); });
  second = timers.after(milliseconds(6), [&] { ++fired; });
  Timer third = timers.after(milliseconds(7), [&] { ++fired; });
  third.cancel();
  EXPECT_FALSE(third.active());
  clock.advance(milliseconds(10));
  // At 10 ms both first and second are due within this one call, so the cancel made by the 5 ms
  // timer has to stop the 6 ms one.
  timers.runDue();
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(first.active());
}

TEST(Timers, PeriodicTimerSkipsMissedBeatsAndCountsFirings) {
  FakeClock clock;
  Timers timers(clock);
  std::vector<std::int64_t> ticks;
  Timer t = timers.every(milliseconds(100), [&](std::int64_t n) { ticks.push_back(n); });
  clock.advance(milliseconds(100));
  timers.runDue();
  // The loop stalls for three and a half periods: one firing, not a burst of three.
  clock.advance(milliseconds(350));
  timers.runDue();
  timers.runDue();
  // The firing at 450 ms receives 2, because the number counts firings, not periods passed.
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{1, 2}));
  // The next beat is a whole period after the late one.
  clock.advance(milliseconds(99));
  timers.runDue();
  EXPECT_EQ(ticks.size(), 2u);
  clock.advance(milliseconds(1));
  timers.runDue();
  EXPECT_EQ(ticks.back(), 3);
  t.cancel();
  clock.advance(milliseconds(1000));
  timers.runDue();
  EXPECT_EQ(ticks.size(), 3u);
}

TEST(Timers, PeriodicTimerMayCancelItselfAndTimersMadeWhileRunningWait) {
  FakeClock clock;
  Timers timers(clock);
  int fired = 0, late = 0;
  Timer self;
  self = timers.every(milliseconds(10), [&](std::int64_t) {
    ++fired;
    self.cancel();
    // Already due when made, but made during runDue, so it waits for the next call.
    timers.after(Duration::zero(), [&] { ++late; });
  });
  clock.advance(milliseconds(50));
  timers.runDue();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(late, 0);
  timers.runDue();
  EXPECT_EQ(late, 1);
}

TEST(WorldClock, StandsStillWhilePaused) {
  FakeClock clock;
  WorldClock world(clock);
  clock.advance(milliseconds(100));
  world.pause();
  world.pause();
  clock.advance(milliseconds(500));
  EXPECT_EQ(world.now(), TimePoint(milliseconds(100)));
  // One resume ends both pauses, as they do not nest. The 500 ms spent paused are left out, giving
  // 100 + 50 = 150.
  world.resume();
  clock.advance(milliseconds(50));
  EXPECT_EQ(world.now(), TimePoint(milliseconds(150)));
}

}  // namespace
}  // namespace engine
