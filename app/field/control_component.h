// ControlComponent: the on-screen drag control. It covers the whole screen, so a drag
// anywhere walks the player in the drag's direction; a ring shows where the drag began
// and a knob follows the pointer within it.
#pragma once

#include <optional>

#include "engine/world/component.h"
#include "engine/world/shapes.h"
#include "field/drag_control.h"

namespace orvanta {

class ControlComponent final : public engine::world::Component {
 public:
  static constexpr engine::Color outerColor = engine::Color::argb(0x8AFFFFFF);
  static constexpr engine::Color innerColor = engine::Color::argb(0x99FFFFFF);

  ControlComponent() = default;

  bool circlesShown() const { return outerCircle_ != nullptr; }
  const engine::world::CircleComponent* innerCircle() const { return innerCircle_; }

  bool handlesDrags() const override { return true; }
  void onDragStart(engine::Point screen) override;
  void onDragUpdate(engine::Point screen) override;
  void onDragEnd() override { stop(); }
  void onDragCancel() override { stop(); }
  void onGameResize(engine::Size viewport) override;
  void onCameraMoved(const engine::world::Camera& camera) override;

 protected:
  void onLoad() override;
  void onMount() override;

 private:
  void removeCircles();
  // The drag is over: the circles go and the player stops.
  void stop();

  std::optional<DragControl> control_;
  engine::world::CircleComponent* outerCircle_ = nullptr;
  engine::world::CircleComponent* innerCircle_ = nullptr;
};

}  // namespace orvanta
