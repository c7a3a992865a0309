/*
 * Draws still and animated sprites stretched over their component's box. An animation walks along
 * the columns of one sheet row as time adds up; without a sheet or an animation the still image is
 * drawn.
 */
#include "engine/world/sprite.h"

#include <algorithm>

namespace engine::world {

// Partial cells are dropped: a width of 100 with cells of 32 gives 3.
int SpriteSheet::columns() const { return cell_.width > 0 ? int(float(image_->width()) / cell_.width) : 0; }

Rect SpriteSheet::frame(int row, int column) const {
  return {float(column) * cell_.width, float(row) * cell_.height, cell_.width, cell_.height};
}

void SpriteComponent::setImage(std::shared_ptr<Image> image, std::optional<Rect> source) {
  image_ = std::move(image);
  source_ = source;
}

void SpriteComponent::render(Canvas& canvas) {
  if (!image_) return;
  ImageStyle style;
  style.tint = tint;
  Rect dst{0, 0, size.width, size.height};
  if (source_) {
    canvas.drawImage(*image_, *source_, dst, style);
  } else {
    canvas.drawImage(*image_, dst, style);
  }
}

void AnimatedSpriteComponent::setAnimation(const SpriteAnimation& animation) {
  // Setting the running animation again does not restart it, so this may be called every frame.
  if (animation_ == animation) return;
  animation_ = animation;
  frame_ = 0;
  elapsed_ = 0;
}

bool AnimatedSpriteComponent::finished() const {
  return animation_ && !animation_->loop && frame_ == animation_->frames - 1;
}

void AnimatedSpriteComponent::update(double dt) {
  if (!animation_ || animation_->frames <= 1 || animation_->stepTime <= 0) return;
  elapsed_ += dt;
  // A long frame may cover several steps, and the rest is carried over: 0.25 at a step time of 0.1
  // advances two frames and keeps 0.05.
  while (elapsed_ >= animation_->stepTime) {
    elapsed_ -= animation_->stepTime;
    if (frame_ + 1 < animation_->frames) {
      ++frame_;
    } else if (animation_->loop) {
      frame_ = 0;
    } else {
      elapsed_ = 0;
      break;
    }
  }
}

void AnimatedSpriteComponent::render(Canvas& canvas) {
  if (sheet_ && animation_) {
    ImageStyle style;
    style.tint = tint;
    canvas.drawImage(*sheet_->image(), sheet_->frame(animation_->row, frame_), {0, 0, size.width, size.height}, style);
    return;
  }
  SpriteComponent::render(canvas);
}

}  // namespace engine::world
