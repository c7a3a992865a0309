// Indicatable: something the off-screen arrows may point at (the portal, and the building
// blocks when the player owns the Phone).
//
// The arrow manager asks every target, every tenth frame, whether it wants an arrow, and
// keeps one arrow per target key. A target outlives its arrow: whoever removes a target
// from the world takes it off the manager's list first (IndicatorManager::removeComponent).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/world/component.h"
#include "field/geometry.h"

namespace orvanta {

using GlobalKey = std::uint64_t;

// A key no other target of the process has.
GlobalKey newGlobalKey();

class Indicatable {
 public:
  virtual ~Indicatable() = default;

  virtual GlobalKey globalKey() const = 0;
  // True while no arrow is wanted for it (it is on screen, or never gets one).
  virtual bool isActive() const = 0;
  // The small picture shown inside its arrow, centred in the arrow's box.
  virtual std::unique_ptr<engine::world::Component> indicatorSprite() const = 0;
  // The world point its arrow points at.
  virtual Vec2 indicatorPosition() const = 0;
};

}  // namespace orvanta
