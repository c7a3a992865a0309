/*
 * Tests engine::StateMachine through Counter, a machine whose state is an int starting at 0. An
 * added event reaches handle, which emits states, and subscribed listeners receive those that
 * differ from the current one. The tests compare the events handled with the states heard, above
 * all when events are added or subscriptions cancelled in the middle of a notification.
 */
#include "engine/state/state_machine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

struct Set { int value; };
struct Chain { int times; };  // adds Set events from inside the handler
struct Fail {};               // its handler throws, as a failing save would
using Event = std::variant<Set, Chain, Fail>;

// Logs an event before emitting or throwing, so handled also shows events that failed or left the
// state unchanged.
class Counter : public engine::StateMachine<int, Event> {
 public:
  Counter() : StateMachine(0) {}
  std::vector<std::string> handled;

 protected:
  void handle(const Event& e) override {
    if (auto* s = std::get_if<Set>(&e)) {
      handled.push_back("set " + std::to_string(s->value));
      emit(s->value);
    } else if (std::holds_alternative<Fail>(e)) {
      handled.push_back("fail");
      throw std::runtime_error("disk full");
    } else {
      auto times = std::get<Chain>(e).times;
      handled.push_back("chain " + std::to_string(times));
      // These wait in the queue until this handler is done, so the -1 emitted below is published
      // before 101 and 102.
      for (int i = 1; i <= times; ++i) add(Set{100 + i});
      emit(-1);
    }
  }
};

TEST(StateMachine, PublishesOnlyStatesThatDiffer) {
  Counter m;
  std::vector<int> seen;
  auto sub = m.subscribe([&](int s) { seen.push_back(s); });
  m.add(Set{1});
  m.add(Set{1});
  m.add(Set{2});
  // The second Set{1} is handled but emits the state already held, so nobody is told. Subscribing
  // does not send the starting 0 either.
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(m.state(), 2);
}

TEST(StateMachine, EventsAddedWhileHandlingWaitTheirTurn) {
  Counter m;
  std::vector<int> seen;
  auto sub = m.subscribe([&](int s) {
    seen.push_back(s);
    if (s == -1) m.add(Set{7});  // a listener adding an event
  });
  m.add(Chain{2});
  // The listener adds 7 when it hears -1, after the handler has queued 101 and 102, so 7 comes
  // last.
  EXPECT_EQ(m.handled, (std::vector<std::string>{"chain 2", "set 101", "set 102", "set 7"}));
  EXPECT_EQ(seen, (std::vector<int>{-1, 101, 102, 7}));
}

TEST(StateMachine, AThrowingHandlerLosesOnlyItsOwnEvent) {
  Counter m;
  // Alone: the error stays inside the machine and the next event is handled.
  EXPECT_NO_THROW(m.add(Fail{}));
  m.add(Set{3});
  EXPECT_EQ(m.state(), 3);

  // Queued behind a failing event by a listener: still handled, in order.
  auto sub = m.subscribe([&](int s) {
    // Reacts to 4 alone, so the Set{5} it queues does not start another round.
    if (s == 4) {
      m.add(Fail{});
      m.add(Set{5});
    }
  });
  m.add(Set{4});
  EXPECT_EQ(m.handled, (std::vector<std::string>{"fail", "set 3", "set 4", "fail", "set 5"}));
  EXPECT_EQ(m.state(), 5);
}

TEST(StateMachine, CancelledSubscriptionHearsNothing) {
  Counter m;
  int calls = 0;
  engine::Subscription sub = m.subscribe([&](int) { ++calls; });
  m.add(Set{1});
  sub.cancel();
  m.add(Set{2});
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(sub.active());
}

TEST(StateMachine, ListenerMayCancelItselfAndOthersWhileNotified) {
  Counter m;
  std::vector<std::string> calls;
  engine::Subscription second;
  engine::Subscription first = m.subscribe([&](int) {
    calls.push_back("first");
    first.cancel();
    // second is cancelled before its turn in the same notification, so it must not hear even this
    // first state.
    second.cancel();
  });
  second = m.subscribe([&](int) { calls.push_back("second"); });
  m.add(Set{1});
  m.add(Set{2});
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(StateMachine, ClosedMachineIgnoresEvents) {
  Counter m;
  int calls = 0;
  auto sub = m.subscribe([&](int) { ++calls; });
  m.close();
  m.add(Set{5});
  EXPECT_TRUE(m.isClosed());
  EXPECT_EQ(m.state(), 0);
  EXPECT_EQ(calls, 0);
}

TEST(StateMachine, SubscriptionOutlivingTheMachineIsHarmless) {
  engine::Subscription sub;
  {
    Counter m;
    sub = m.subscribe([](int) {});
  }
  // The machine is already destroyed here, so cancelling must not depend on it still existing.
  sub.cancel();
  EXPECT_FALSE(sub.active());
}

}  // namespace
