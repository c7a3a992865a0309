/*
 * Steers one arrow from the camera's movements. Mounting records the screen's size and its
 * diagonal angle and signs the arrow up to follow the camera; each camera move then derives
 * direction and place from those values and the target's current position.
 */
#include "field/indicator_component.h"

#include <numbers>

#include "engine/world/camera.h"
#include "engine/world/world.h"
#include "field/game_provider.h"
#include "field/indicator_geometry.h"
#include "field/sizes.h"

namespace orvanta {

namespace {

using engine::world::Anchor;
using engine::world::SpriteComponent;

engine::Size sizeOf(Vec2 v) { return {float(v.x), float(v.y)}; }

}  // namespace

void IndicatorComponent::onLoad() {
  if (auto image = world()->images().load(arrowAsset, engine::Smoothing::nearest)) {
    setImage(image.value(), engine::Rect{0, 0, 64, 64});
  }
  size = sizeOf(cVectors().v128());
  anchor = Anchor::center();
  // Over everything of the day's roster.
  priority = 1;
  if (auto picture = target_.indicatorSprite()) add(std::move(picture));
}

void IndicatorComponent::onMount() {
  // The size has to be known before the camera is followed: until this call `diagonalAngle_` is 0
  // and the placing would choose the wrong edge.
  onGameResize(world()->viewport());
  world()->followCamera(*this);
}

void IndicatorComponent::onGameResize(engine::Size viewport) {
  SpriteComponent::onGameResize(viewport);
  gameSize_ = {viewport.width, viewport.height};
  // Qualified because the class's own `diagonalAngle()` hides the free function.
  diagonalAngle_ = orvanta::diagonalAngle(gameSize_);
}

void IndicatorComponent::onCameraMoved(const engine::world::Camera& camera) {
  Vec2 centre = toVec2(camera.centre());
  // For a target straight right on a 1280 x 720 screen the angle is pi / 2, past the diagonal of
  // about 1.06, so the arrow sits 608 right of the centre.
  double a = indicatorAngle(target_.indicatorPosition(), centre);
  position = toPoint(indicatorPlace(a, centre, gameSize_, diagonalAngle_));
  angle = float(a);
}

std::unique_ptr<engine::world::Component> indicatorPicture(engine::Images& images, const char* asset,
                                                           float sourceSide) {
  auto picture = std::make_unique<SpriteComponent>();
  // If the image fails to load, the sprite is still returned, sized and placed but without a
  // picture.
  if (auto image = images.load(asset, engine::Smoothing::nearest)) {
    picture->setImage(image.value(), engine::Rect{0, 0, sourceSide, sourceSide});
  }
  const SizeTable& sizes = cVectors();
  picture->size = sizeOf(sizes.v48());
  picture->anchor = Anchor::center();
  picture->position = toPoint(sizes.v128() * 0.5);
  picture->angle = float(std::numbers::pi / 2);
  return picture;
}

}  // namespace orvanta
