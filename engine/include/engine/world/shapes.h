// Plain shapes as components: a filled circle centred on the box and a filled rectangle
// over it.
//
// A circle is shown from a picture of it in its colour (disc_picture.h): filling a large
// circle edge by edge costs milliseconds on the software renderer, copying a picture a
// fraction of that. A circle fading in steps is made again at each step; a turned circle
// is the same circle, shown upright (the trash's spots lie at the trash's angle).
#pragma once

#include "engine/render/disc_picture.h"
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
  DiscPicture picture_;
};

class RectangleComponent final : public Component {
 public:
  RectangleComponent(Size boxSize, Color fill) : color(fill) { size = boxSize; }
  Color color;

 protected:
  void render(Canvas& canvas) override;
};

}  // namespace engine::world
