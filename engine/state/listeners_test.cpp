/*
 * Checks what a list of listeners does when it changes while it is calling them: one is cancelled,
 * added, or destroys the list itself. The tests subscribe lambdas that record what they hear, keep
 * the returned subscriptions in locals, call the list and compare the record. Captures by
 * reference let a listener reach subscriptions and lists that are assigned after it was made.
 */
#include "engine/state/listeners.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Listeners;
using engine::Subscription;

// Three listeners; what the first does while it is called decides what the others hear.
TEST(Listeners, ACallSkipsWhoeverWasCancelledDuringItAndNotOnlyBeforeIt) {
  Listeners<void(int)> list;
  std::vector<std::string> heard;
  Subscription second;
  auto first = list.add([&](int v) {
    heard.push_back("first " + std::to_string(v));
    // Still an empty subscription when this lambda is made; by the time of notify(1) it holds the
    // second listener, whose turn has not come yet.
    second.cancel();
  });
  second = list.add([&](int v) { heard.push_back("second " + std::to_string(v)); });
  auto third = list.add([&](int v) { heard.push_back("third " + std::to_string(v)); });
  list.notify(1);
  list.notify(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "third 1", "first 2", "third 2"}));
}

TEST(Listeners, OneAddedDuringACallHearsTheNextOne) {
  Listeners<void()> list;
  int late = 0;
  Subscription added;
  auto adder = list.add([&] {
    // The check stops the second notify() from adding another, so `late` goes 0, then 1.
    if (!added.active()) added = list.add([&] { ++late; });
  });
  list.notify();
  EXPECT_EQ(late, 0);
  list.notify();
  EXPECT_EQ(late, 1);
}

// A listener that cancels itself keeps running to its end with its captures whole.
TEST(Listeners, AListenerMayCancelItselfAndOutliveItsList) {
  auto list = std::make_unique<Listeners<void()>>();
  auto owned = std::make_shared<std::string>("still here");
  std::string seen;
  Subscription self;
  // `owned` is captured by copy and so lives inside the listener: reading it after cancel() needs
  // the function to outlast its own cancellation.
  self = list->add([&, owned] {
    self.cancel();
    seen = *owned;
  });
  list->notify();
  EXPECT_EQ(seen, "still here");
  EXPECT_TRUE(list->empty());

  int calls = 0;
  auto kept = list->add([&] { ++calls; });
  list.reset();
  kept.cancel();  // after the list is gone: nothing to do, nothing to break
  EXPECT_EQ(calls, 0);
}

TEST(Listeners, AListDestroyedByItsOwnListenerCallsNobodyMore) {
  auto list = std::make_unique<Listeners<void()>>();
  int after = 0;
  auto killer = list->add([&] { list.reset(); });
  auto later = list->add([&] { ++after; });
  list->notify();
  EXPECT_EQ(after, 0);
  EXPECT_EQ(list, nullptr);
}

TEST(Listeners, EachCallGoesThroughTheCallersWay) {
  Listeners<void(int)> list;
  std::vector<int> heard;
  auto a = list.add([&](int v) { heard.push_back(v); });
  auto b = list.add([&](int v) { heard.push_back(v * 10); });
  // forEach() hands over the listener instead of calling it, so the argument is chosen here: 3 is
  // heard as 3 and 30, in the order added.
  list.forEach([](const auto& listener) { listener(3); });
  EXPECT_EQ(heard, (std::vector<int>{3, 30}));
}

}  // namespace
