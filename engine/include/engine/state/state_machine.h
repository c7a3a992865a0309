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

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/state/subscription.h"

namespace engine {

template <class State, class Event>
class StateMachine {
 public:
  using Listener = std::function<void(const State&)>;

  explicit StateMachine(State initial) : state_(std::move(initial)) {}
  virtual ~StateMachine() { listeners_->clear(); }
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
  [[nodiscard]] Subscription subscribe(Listener listener) {
    auto id = nextId_++;
    listeners_->push_back({id, std::make_shared<Listener>(std::move(listener))});
    std::weak_ptr<std::vector<Entry>> weak = listeners_;
    return Subscription([weak, id] {
      if (auto list = weak.lock()) std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
    });
  }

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
    // A listener may subscribe or cancel while we notify: walk a snapshot, and skip
    // anyone cancelled meanwhile.
    auto snapshot = *listeners_;
    for (const auto& entry : snapshot) {
      if (closed_) return;
      bool stillThere = std::any_of(listeners_->begin(), listeners_->end(),
                                    [&](const Entry& e) { return e.id == entry.id; });
      if (stillThere) (*entry.fn)(state_);
    }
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

  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Listener> fn;
  };

  State state_;
  std::deque<Event> queue_;
  bool draining_ = false;
  bool closed_ = false;
  std::uint64_t nextId_ = 0;
  std::shared_ptr<std::vector<Entry>> listeners_ = std::make_shared<std::vector<Entry>>();
};

}  // namespace engine
