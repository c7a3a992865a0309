#include "field/control_component.h"

#include "engine/world/camera.h"
#include "engine/world/world.h"
#include "field/game_provider.h"
#include "field/sizes.h"

namespace orvanta {

void ControlComponent::onLoad() {
  const SizeTable& sizes = cVectors();
  control_.emplace(sizes.v48().x, sizes.v196().x);
  size = world()->viewport();
  anchor = engine::world::Anchor::center();
  priority = 1000;
}

void ControlComponent::onGameResize(engine::Size viewport) {
  Component::onGameResize(viewport);
  size = viewport;
}

void ControlComponent::onMount() {
  // Always over the screen, placed after the camera moves, so its own coordinates are the
  // screen's in the frame the player sees: the ring sits under the pointer, and a drag
  // begun at the edge he walks towards is still on it.
  world()->followCamera(*this);
}

void ControlComponent::onCameraMoved(const engine::world::Camera& camera) { position = camera.centre(); }

void ControlComponent::onDragStart(engine::Point screen) {
  removeCircles();
  control_->start(toVec2(screen));
  const SizeTable& sizes = cVectors();
  auto outer = std::make_unique<engine::world::CircleComponent>(float(sizes.v64().x), outerColor);
  auto inner = std::make_unique<engine::world::CircleComponent>(float(sizes.v32().x), innerColor);
  outer->position = inner->position = screen;
  outerCircle_ = &add(std::move(outer));
  innerCircle_ = &add(std::move(inner));
}

void ControlComponent::onDragUpdate(engine::Point screen) {
  auto update = control_->update(toVec2(screen));
  if (!update) return;
  if (update->tooFar) {
    removeCircles();
    gameMachineOf(*this).add(GameEvent::move({}));
  }
  gameMachineOf(*this).add(GameEvent::move(update->move));
  if (innerCircle_) innerCircle_->position = toPoint(update->knob);
}

void ControlComponent::removeCircles() {
  if (outerCircle_) outerCircle_->removeFromParent();
  if (innerCircle_) innerCircle_->removeFromParent();
  outerCircle_ = innerCircle_ = nullptr;
}

void ControlComponent::stop() {
  removeCircles();
  control_->end();
  gameMachineOf(*this).add(GameEvent::move({}));
}

}  // namespace orvanta
