// Plain shapes as components: a filled circle centred on the box and a filled rectangle
// over it.
#pragma once

#include "engine/world/component.h"

namespace engine::world {

class CircleComponent final : public Component {
 public:
  CircleComponent(float radius, Color color);
  float radius() const { return size.width / 2; }
  Color color;

 protected:
  void render(Canvas& canvas) override;
};

class RectangleComponent final : public Component {
 public:
  RectangleComponent(Size boxSize, Color fill) : color(fill) { size = boxSize; }
  Color color;

 protected:
  void render(Canvas& canvas) override;
};

}  // namespace engine::world
