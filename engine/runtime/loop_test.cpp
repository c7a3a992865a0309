#include "engine/runtime/loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/task.h"
#include "engine/state/lifetime.h"

namespace engine {
namespace {

std::unique_ptr<Loop> headlessLoop(const ClockSource& clock) {
  return std::make_unique<Loop>(Window::open({.width = 64, .height = 48, .headless = true}).value(), Assets::fromProgram(), clock);
}

TEST(Loop, RunsPostedStepsInOrderAndLaterStepsNextTurn) {
  FakeClock clock;
  auto loop = headlessLoop(clock);
  std::vector<std::string> log;
  loop->post([&] {
    log.push_back("a");
    loop->post([&] { log.push_back("c"); });
  });
  loop->post([&] { log.push_back("b"); });
  EXPECT_TRUE(log.empty());
  loop->turn();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  loop->turn();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Loop, FinishingRunsWhatIsPostedAndWhatThatPostsButNotForever) {
  FakeClock clock;
  auto loop = headlessLoop(clock);
  std::vector<std::string> log;
  // A write in three steps, each posting the next, as the store does.
  loop->post([&] {
    log.push_back("1");
    loop->post([&] {
      log.push_back("2");
      loop->post([&] { log.push_back("3"); });
    });
  });
  loop->finishPosted();
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));

  // A step that always posts itself again is given up once the budget is spent (or this
  // test never ends).
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    loop->post(again);
  };
  loop->post(again);
  loop->finishPosted(milliseconds(20));
  EXPECT_GT(runs, 1);
}

TEST(Loop, AStepOrTimerThatThrowsIsReportedAndTheRestStillRun) {
  FakeClock clock;
  auto loop = headlessLoop(clock);
  std::vector<std::string> log;
  loop->post([] { throw std::runtime_error("disk full"); });
  loop->post([&] { log.push_back("after the step"); });
  loop->timers().after(milliseconds(1), [] { throw std::runtime_error("no network"); });
  loop->timers().after(milliseconds(1), [&] { log.push_back("after the timer"); });
  clock.advance(milliseconds(1));
  ::testing::internal::CaptureStderr();
  loop->turn();
  std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, (std::vector<std::string>{"after the timer", "after the step"}));
  EXPECT_NE(console.find("disk full"), std::string::npos);
  EXPECT_NE(console.find("no network"), std::string::npos);
}

TEST(Loop, TaskCallbacksArriveOnTheLoopNotInsideResolve) {
  FakeClock clock;
  auto loop = headlessLoop(clock);
  Task<int> task(*loop);
  std::vector<std::string> seen;
  task.then([&](const Result<int>& r) { seen.push_back(r ? std::to_string(r.value()) : r.error()); });
  task.resolve(7);
  task.fail("ignored: a task finishes once");
  EXPECT_TRUE(seen.empty());
  loop->turn();
  task.then([&](const Result<int>& r) { seen.push_back("late " + std::to_string(r.value())); });
  loop->turn();
  EXPECT_EQ(seen, (std::vector<std::string>{"7", "late 7"}));

  Task<int> failing(*loop);
  failing.fail("no network");
  failing.then([&](const Result<int>& r) { seen.push_back(r.error()); });
  loop->turn();
  EXPECT_EQ(seen.back(), "no network");
}

TEST(Loop, AReplyWhoseAskerIsGoneOrEndedIsSilent) {
  FakeClock clock;
  auto loop = headlessLoop(clock);
  struct Asker {
    Lifetime lifetime;
    std::vector<std::string> heard;
  };
  std::vector<std::string> calls;
  auto hear = [&calls](Asker* asker, std::string what) {
    return [&calls, asker, what](const Result<int>& r) {
      calls.push_back(what);
      asker->heard.push_back(what + " " + (r ? std::to_string(r.value()) : r.error()));
    };
  };

  // The reply comes after its asker was destroyed: the sanitizer build would see the write.
  auto gone = std::make_unique<Asker>();
  Task<int> late(*loop);
  late.then(gone->lifetime.guard(hear(gone.get(), "late")));
  gone.reset();
  late.resolve(1);

  // An asker that is done (a screen taken down, not yet destroyed) hears nothing more,
  // failures included, of what it asked before or after; one still there hears its reply,
  // and a guard's other way runs for the one that ended.
  Asker ended, kept;
  Task<int> asked(*loop), failed(*loop), after(*loop), heard(*loop);
  asked.then(ended.lifetime.guard(hear(&ended, "asked")));
  failed.then(ended.lifetime.guard(hear(&ended, "failed")));
  ended.lifetime.end();
  after.then(ended.lifetime.guard(hear(&ended, "after"), [&calls](const Result<int>&) { calls.push_back("otherwise"); }));
  heard.then(kept.lifetime.guard(hear(&kept, "heard")));
  asked.resolve(2);
  failed.fail("no network");
  after.resolve(3);
  heard.resolve(4);

  loop->turn();
  EXPECT_EQ(calls, (std::vector<std::string>{"otherwise", "heard"}));
  EXPECT_TRUE(ended.heard.empty());
  EXPECT_EQ(kept.heard, (std::vector<std::string>{"heard 4"}));
}

TEST(Loop, WorldTicksGetWorldTimeAndStopWhilePaused) {
  FakeClock clock;
  auto loop = headlessLoop(clock);
  std::vector<std::int64_t> dts;
  auto sub = loop->onWorldTick([&](Duration dt) { dts.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(dt).count()); });
  clock.advance(milliseconds(16));
  loop->turn();
  loop->world().pause();
  clock.advance(milliseconds(500));
  loop->turn();
  EXPECT_FALSE(loop->wantsFrame());
  loop->world().resume();
  clock.advance(milliseconds(20));
  loop->turn();
  EXPECT_EQ(dts, (std::vector<std::int64_t>{16, 20}));
  sub.cancel();
  EXPECT_FALSE(loop->wantsFrame());
}

TEST(Loop, AStalledFrameAdvancesTheWorldByAtMostATenthOfASecond) {
  FakeClock clock;
  auto loop = headlessLoop(clock);
  std::vector<std::int64_t> dts;
  auto sub = loop->onWorldTick([&](Duration dt) { dts.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(dt).count()); });
  for (int stall : {100, 101, 2500, 16}) {
    clock.advance(milliseconds(stall));
    loop->turn();
  }
  // The stall's surplus is gone for good: the frame after it is an ordinary one.
  EXPECT_EQ(dts, (std::vector<std::int64_t>{100, 100, 100, 16}));
}

// A clock that has moved on a microsecond each time it is read, as a real one has.
class TickingClock final : public ClockSource {
 public:
  TimePoint now() const override { return reads_++ * std::chrono::microseconds(1); }

 private:
  mutable std::int64_t reads_ = 1000;
};

// Everything a turn does happens at the time the turn began: its watchers, its input,
// its timers and the world's step all read that one time, and input handed to the next
// turn comes in that turn, after the platform's own, as the watchers are told.
TEST(Loop, ATurnHappensAtOneInstantAndTellsItsWatchersWhatItDelivers) {
  TickingClock clock;
  auto loop = headlessLoop(clock);
  std::vector<TimePoint> seen;
  std::vector<InputEvent> told;
  auto watcher = loop->onTurn([&](TimePoint now, const std::vector<InputEvent>& events) {
    seen.push_back(now);
    told = events;
  });
  auto listener = loop->onUnhandledInput([&](const InputEvent&) { seen.push_back(loop->now()); });
  auto tick = loop->onWorldTick([&](Duration) { seen.push_back(loop->world().now()); });
  loop->turn();  // the world's first step is the one after its clock began

  seen.clear();
  auto timer = loop->timers().after(Duration::zero(), [&] { seen.push_back(loop->now()); });
  loop->deliverNextTurn(TextInputEvent{"a"});
  loop->turn();
  // The watcher, the input, the timer, the world's step.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen, std::vector<TimePoint>(4, seen[0]));
  EXPECT_GT(loop->now(), seen[0]);  // between turns the clock runs on
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(std::get<TextInputEvent>(told[0]).text, "a");
}

// A listener that an earlier one cancels in the same delivery is not called: what it
// points into may already be gone (the screen that owned it, say).
TEST(Loop, AListenerCancelledByAnEarlierOneInTheSameDeliveryIsNotCalled) {
  FakeClock clock;
  auto loop = headlessLoop(clock);
  std::vector<std::string> heard;
  Subscription laterTick, laterInput;
  auto tick = loop->onWorldTick([&](Duration) {
    heard.push_back("tick");
    laterTick.cancel();
  });
  laterTick = loop->onWorldTick([&](Duration) { heard.push_back("cancelled tick"); });
  auto input = loop->onUnhandledInput([&](const InputEvent&) {
    heard.push_back("input");
    laterInput.cancel();
  });
  laterInput = loop->onUnhandledInput([&](const InputEvent&) { heard.push_back("cancelled input"); });
  loop->turn();
  clock.advance(milliseconds(16));
  loop->deliverNextTurn(TextInputEvent{"a"});
  loop->turn();
  EXPECT_EQ(heard, (std::vector<std::string>{"input", "tick"}));
}

TEST(Loop, DrawsOnlyWhenAFrameIsWanted) {
  FakeClock clock;
  auto loop = headlessLoop(clock);
  loop->turn();
  auto drawn = loop->framesDrawn();
  loop->turn();
  loop->turn();
  EXPECT_EQ(loop->framesDrawn(), drawn);
  loop->requestFrame();
  loop->turn();
  EXPECT_EQ(loop->framesDrawn(), drawn + 1);
}

}  // namespace
}  // namespace engine
