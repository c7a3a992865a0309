#include "engine/world/shapes.h"

namespace engine::world {

CircleComponent::CircleComponent(float radius, Color fill) : color(fill) {
  size = {2 * radius, 2 * radius};
  anchor = Anchor::center();
}

void CircleComponent::render(Canvas& canvas) {
  if (color.a == 0) return;
  Point centre{size.width / 2, size.height / 2};
  Color solid = color.withOpacity(1);
  if (painted_ != solid || canvas.needsPaint(picture_, size)) {
    canvas.paintLayer(picture_, size, Color{0, 0, 0, 0}, [&] { canvas.fillCircle(centre, size.width / 2, solid); });
    painted_ = solid;
  }
  if (canvas.needsPaint(picture_, size)) {
    // No off-screen pictures on this device: fill it every frame.
    canvas.fillCircle(centre, size.width / 2, color);
    return;
  }
  canvas.save();
  canvas.multiplyOpacity(float(color.a) / 255.f);
  canvas.drawLayerUpright(picture_, {0, 0, size.width, size.height});
  canvas.restore();
}

void RectangleComponent::render(Canvas& canvas) {
  if (color.a > 0) canvas.fillRect({0, 0, size.width, size.height}, color);
}

}  // namespace engine::world
