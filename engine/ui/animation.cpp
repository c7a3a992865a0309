/*
 * Animates floats over the Ui's time and provides views that apply a transform or an opacity to
 * their child. Nothing is stepped per frame: value() works out the number from the current time
 * when a view paints, and animateTo asks the Ui to keep drawing until the end. The views hold
 * their Animation by shared pointer, so it lives as long as they do.
 */
#include "engine/ui/animation.h"

#include "engine/ui/ui.h"

namespace engine::ui {

float Animation::value() const {
  if (duration_ <= Duration::zero()) return to_;
  float t = float(toSeconds(ui_.now() - start_) / toSeconds(duration_));
  if (t >= 1) return to_;
  t = std::max(0.f, t);
  // Fast at first, then slowing: halfway through, t = 0.5 becomes 1 - 0.125 = 0.875.
  if (curve_ == Curve::easeOut) t = 1 - (1 - t) * (1 - t) * (1 - t);
  return from_ + (to_ - from_) * t;
}

bool Animation::running() const { return ui_.now() < start_ + duration_; }

void Animation::animateTo(float target, Duration duration, Curve curve) {
  // Has to come before the other fields change, since value() reads them. A new target in
  // mid-flight thus starts from the value now shown, without a jump.
  from_ = value();
  to_ = target;
  start_ = ui_.now();
  duration_ = duration;
  curve_ = curve;
  ui_.keepFramesUntil(start_ + duration_);
}

void Animation::set(float value) {
  from_ = to_ = value;
  duration_ = Duration::zero();
  ui_.requestFrame();
}

namespace {

class Transformed final : public View {
 public:
  Transformed(std::function<Transform(Size)> transform, std::function<float()> opacity, ViewPtr child)
      : View({std::move(child)}), transform_(std::move(transform)), opacity_(std::move(opacity)) {}

 protected:
  void paint(Canvas& canvas) override {
    canvas.save();
    if (opacity_) canvas.multiplyOpacity(opacity_());
    if (transform_) {
      // Worked out again at each paint and kept, so that toLocal maps points with the transform
      // last drawn.
      current_ = transform_(size_);
      canvas.transform(current_);
    }
    if (canvas.opacity() > 0) paintChildren(canvas);
    canvas.restore();
  }
  bool toLocal(Point parent, Point& local) const override {
    local = current_.inverse().apply(parent - offset_);
    // A zero determinant, as when scaled to 0, means the child covers no area and has no inverse,
    // so no point hits it.
    return current_.a * current_.d - current_.b * current_.c != 0;
  }

 private:
  std::function<Transform(Size)> transform_;
  std::function<float()> opacity_;
  Transform current_;
};

}  // namespace

ViewPtr fade(std::shared_ptr<Animation> opacity, ViewPtr child) {
  return std::make_shared<Transformed>(nullptr, [opacity] { return opacity->value(); }, std::move(child));
}

ViewPtr scaleAbout(std::shared_ptr<Animation> scale, Alignment pivot, ViewPtr child) {
  return transformed(
      [scale, pivot](Size s) {
        Point p = pivot.place({0, 0}, s);
        float k = scale->value();
        // Moves the pivot to the origin, scales, and moves it back, so the pivot stays put. With
        // the pivot at x = 50 and k = 0.5, the edges 0 and 100 land on 25 and 75.
        return Transform::translation(p.x, p.y) * Transform::scaling(k, k) * Transform::translation(-p.x, -p.y);
      },
      std::move(child));
}

ViewPtr transformed(std::function<Transform(Size)> transform, ViewPtr child) {
  return std::make_shared<Transformed>(std::move(transform), nullptr, std::move(child));
}

ViewPtr opacity(float value, ViewPtr child) {
  return std::make_shared<Transformed>(nullptr, [value] { return value; }, std::move(child));
}

}  // namespace engine::ui
