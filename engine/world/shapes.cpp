/*
 * Draws a circle and a rectangle that fill their component's box.
 */
#include "engine/world/shapes.h"

namespace engine::world {

// The centre anchor makes position the middle of the circle, not its box's corner.
CircleComponent::CircleComponent(float radius, Color fill) : color(fill) {
  size = {2 * radius, 2 * radius};
  anchor = Anchor::center();
}

void CircleComponent::render(Canvas& canvas) {
  canvas.fillCircle({size.width / 2, size.height / 2}, size.width / 2, color, picture_);
}

void RectangleComponent::render(Canvas& canvas) {
  if (color.a > 0) canvas.fillRect({0, 0, size.width, size.height}, color);
}

}  // namespace engine::world
