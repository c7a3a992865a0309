// StateMachine<State, Event>: the one shape every game machine has.
//
// Events are queued and handled one at a time in arrival order, also when a handler or a
// listener adds an event while another is being handled (the new one waits its turn).
// A handler publishes a new state with emit(); a state equal by value to the current one
// is not published and wakes nobody. After close() events are ignored and nothing more
// is published.
//
// A handler (or a listener it wakes) that throws loses only its own event: the error is
// written to stderr in one line and the events queued behind it are still handled, so one
// failed save cannot leave the game stuck on its screen.
//
// Derived machines implement handle(), usually as one std::visit over the event variant.
#pragma once

#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <utility>

#include "engine/state/listeners.h"
#include "engine/state/subscription.h"

namespace engine {

template <class State, class Event>
class StateMachine {
 public:
  using Listener = std::function<void(const State&)>;

  explicit StateMachine(State initial) : state_(std::move(initial)) {}
  virtual ~StateMachine() = default;
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  const State& state() const { return state_; }
  bool isClosed() const { return closed_; }

  // Queues the event; handles it (and whatever it leads to) before returning unless a
  // handler is already running further up the stack.
  void add(Event event) {
    if (closed_) return;
    queue_.push_back(std::move(event));
    if (draining_) return;
    draining_ = true;
    while (!queue_.empty() && !closed_) {
      Event next = std::move(queue_.front());
      queue_.pop_front();
      handleReporting(next);
    }
    queue_.clear();
    draining_ = false;
  }

  // Calls the listener with every state published from now on.
  [[nodiscard]] Subscription subscribe(Listener listener) { return listeners_.add(std::move(listener)); }

  // Ends the machine: pending and later events are dropped, listeners hear nothing more.
  virtual void close() {
    closed_ = true;
    queue_.clear();
  }

 protected:
  virtual void handle(const Event& event) = 0;

  // Publishes `next` unless it equals the current state.
  void emit(State next) {
    if (closed_ || next == state_) return;
    state_ = std::move(next);
    listeners_.forEach([&](const Listener& listener) {
      if (!closed_) listener(state_);
    });
  }

 private:
  void handleReporting(const Event& event) {
    try {
      handle(event);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "state machine: an event failed and was dropped: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "state machine: an event failed and was dropped\n");
    }
  }

  State state_;
  std::deque<Event> queue_;
  bool draining_ = false;
  bool closed_ = false;
  Listeners<void(const State&)> listeners_;
};

}  // namespace engine
