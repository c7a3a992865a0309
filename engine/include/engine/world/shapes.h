// Plain shapes as components: a filled circle centred on the box and a filled rectangle
// over it.
//
// A circle is painted once into a picture of its own and shown from it: filling a large
// circle edge by edge costs milliseconds on the software renderer, showing a picture a
// fraction of that. Its colour's alpha is applied when it is shown, so a circle fading in
// or out is not painted again; another colour or size is. A turned circle is the same
// circle: it is shown upright (the trash's spots lie at the trash's angle).
#pragma once

#include "engine/render/layer.h"
#include "engine/world/component.h"

namespace engine::world {

class CircleComponent final : public Component {
 public:
  CircleComponent(float radius, Color color);
  float radius() const { return size.width / 2; }
  Color color;

 protected:
  void render(Canvas& canvas) override;

 private:
  Layer picture_;
  Color painted_{};
};

class RectangleComponent final : public Component {
 public:
  RectangleComponent(Size boxSize, Color fill) : color(fill) { size = boxSize; }
  Color color;

 protected:
  void render(Canvas& canvas) override;
};

}  // namespace engine::world
