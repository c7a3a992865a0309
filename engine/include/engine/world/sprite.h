// Sprites: an image drawn over the component's box, whole or by a source rectangle, and
// sprite sheets cut into equal cells with animations by row.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/images.h"
#include "engine/world/component.h"

namespace engine::world {

// An image cut into cells of `cell` size, row by row.
class SpriteSheet {
 public:
  SpriteSheet(std::shared_ptr<Image> image, Size cell) : image_(std::move(image)), cell_(cell) {}
  const std::shared_ptr<Image>& image() const { return image_; }
  Size cell() const { return cell_; }
  int columns() const;
  Rect frame(int row, int column) const;

 private:
  std::shared_ptr<Image> image_;
  Size cell_;
};

// `frames` cells of one sheet row shown `stepTime` seconds each, looping or once (then
// holding the last cell).
struct SpriteAnimation {
  int row = 0;
  int frames = 1;
  double stepTime = 0.1;
  bool loop = true;
  friend bool operator==(const SpriteAnimation&, const SpriteAnimation&) = default;
};

class SpriteComponent : public Component {
 public:
  SpriteComponent() = default;
  SpriteComponent(std::shared_ptr<Image> image, std::optional<Rect> source = {})
      : image_(std::move(image)), source_(source) {}

  void setImage(std::shared_ptr<Image> image, std::optional<Rect> source = {});
  const std::shared_ptr<Image>& image() const { return image_; }
  const std::optional<Rect>& source() const { return source_; }

 protected:
  void render(Canvas& canvas) override;

 private:
  std::shared_ptr<Image> image_;
  std::optional<Rect> source_;
};

// A sprite that plays animations from a sheet. Setting the animation that is already
// playing keeps it going; another one starts from its first cell.
class AnimatedSpriteComponent : public SpriteComponent {
 public:
  void setSheet(std::shared_ptr<SpriteSheet> sheet) { sheet_ = std::move(sheet); }
  const std::shared_ptr<SpriteSheet>& sheet() const { return sheet_; }
  void setAnimation(const SpriteAnimation& animation);
  const std::optional<SpriteAnimation>& animation() const { return animation_; }
  int currentFrame() const { return frame_; }
  bool finished() const;

 protected:
  // Advances the animation; subclasses that override call it.
  void update(double dt) override;
  void render(Canvas& canvas) override;

 private:
  std::shared_ptr<SpriteSheet> sheet_;
  std::optional<SpriteAnimation> animation_;
  int frame_ = 0;
  double elapsed_ = 0;
};

}  // namespace engine::world
