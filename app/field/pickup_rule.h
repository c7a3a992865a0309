// PickupRule: how a thing lying on the field goes into the bag when the player walks
// into it (trash and building blocks alike).
//
// One attempt at a time: the day's GameMachine says whether the bag takes the item. If it
// does, the caller puts it in and takes the thing off the field. If not, the refusal's
// notice opens ("Overload" for a bag too heavy, "Overitem" for a full one) and the thing
// stays where it is, trying nothing for 3 seconds of real time (also while the world is
// paused), however long the player keeps touching it; then the next touch tries again.
#pragma once

#include "engine/runtime/clock.h"
#include "engine/runtime/timers.h"
#include "engine/world/component.h"
#include "field/pickable_item.h"

namespace orvanta {

class PlayerComponent;

class PickupRule {
 public:
  static constexpr engine::Duration retryAfter = engine::milliseconds(3000);

  // The player, if `other` is him: only he picks things up.
  static PlayerComponent* player(engine::world::Component& other);

  // True while a refusal waits out its delay, and from an accepted attempt on.
  bool isBusy() const { return busy_; }

  // One attempt to put `item`, lying on the field as `pickup`, into the bag; true when the
  // bag takes it (the caller sends the pick and removes `pickup`). Not to be made while busy.
  bool attempt(engine::world::Component& pickup, const PickableItem& item);

  // The pickup leaves the world: nothing waits for it any more.
  void cancel() { retry_.cancel(); }

 private:
  bool busy_ = false;
  engine::Timer retry_;
};

}  // namespace orvanta
