/*
 * Works out moving values from the clock alone: nothing is stepped, and value() finds the present
 * point whenever it is asked. Starting or setting an animation asks the Ui for the frames that
 * show it. The fading view reads its opacity at each paint, so a fade needs no rebuild.
 */
#include "engine/ui/animation.h"

#include <functional>

#include "engine/ui/ui.h"

namespace engine::ui {

float Animation::value() const {
  if (duration_ <= Duration::zero()) return to_;
  float t = float(toSeconds(ui_.now() - start_) / toSeconds(duration_));
  if (t >= 1) return to_;
  t = std::max(0.f, t);
  // Fast first, then slowing: at half the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way is done.
  if (curve_ == Curve::easeOut) t = 1 - (1 - t) * (1 - t) * (1 - t);
  return from_ + (to_ - from_) * t;
}

bool Animation::running() const { return ui_.now() < start_ + duration_; }

void Animation::animateTo(float target, Duration duration, Curve curve) {
  // Must come before the other fields change, as value() reads them: an animation redirected
  // midway starts from where it stands, without a jump.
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

class Faded final : public View {
 public:
  Faded(std::function<float()> opacity, ViewPtr child) : View({std::move(child)}), opacity_(std::move(opacity)) {}

 protected:
  void paint(Canvas& canvas) override {
    canvas.save();
    canvas.multiplyOpacity(opacity_());
    if (canvas.opacity() > 0) paintChildren(canvas);
    canvas.restore();
  }

 private:
  std::function<float()> opacity_;
};

}  // namespace

ViewPtr fade(std::shared_ptr<Animation> opacity, ViewPtr child) {
  return std::make_shared<Faded>([opacity] { return opacity->value(); }, std::move(child));
}

ViewPtr opacity(float value, ViewPtr child) {
  return std::make_shared<Faded>([value] { return value; }, std::move(child));
}

}  // namespace engine::ui
