/*
 * Lays out the health bar and the bag button for the room at hand, and stops the world when the
 * bag is opened. build() reads the health from the machine, takes the width from barWidth() and
 * lays the fill over the background, using cCliper() once in screen units and once in picture
 * pixels. Until the fill picture is there, the bar is an empty box beside the button.
 */
#include "screens/field/health_bar_widget.h"

#include <algorithm>

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace orvanta {

using namespace engine::ui;

namespace {

constexpr const char* backgroundPicture = "assets/images/health_background.png";
constexpr const char* fillPicture = "assets/images/health_bar.png";

}  // namespace

std::optional<Rect> cCliper(double width, double height, double health) {
  const double left = 30 * width / 256;
  // For a width of 512 and health 0.5, left is 60 and right is 60 + 440 * 0.5 = 280; full health
  // ends at 500.
  const double right = left + 220 * width / 256 * health;
  // Written as a negation so that a health that is not a number also gives no rectangle.
  if (!(right > left)) return std::nullopt;
  return Rect{left, 0, right, height};
}

float HealthBarWidget::barWidth(float screenWidth) {
  // A 1280-wide screen leaves 1172, cut to 500; a 360-wide one leaves 252. Below 108 the result is
  // 0, never negative.
  return std::clamp(screenWidth - 2 * margin - gap - bagButtonSide, 0.f, maxBarWidth);
}

void HealthBarWidget::openBag() {
  screen_.game.pause();
  screen_.game.addOverlay("Bag");
}

ViewPtr HealthBarWidget::build() {
  const double health = screen_.machine.state().health;
  auto bar = byOrientation([this, health](Orientation, engine::Size room) -> ViewPtr {
    const float w = barWidth(room.width);
    std::vector<ViewPtr> layers;
    // The proportions assumed until the picture's own are known: a bar 500 wide is about 97.7
    // high, which already gives the button its place.
    float h = w * 100 / 512;
    auto fill = screen_.ui.loop().images().load(fillPicture);
    if (fill) {
      const engine::Image& picture = *fill.value();
      h = w * float(picture.height()) / float(picture.width());
      layers.push_back(image(backgroundPicture, {.width = w, .height = h, .fit = Fit::fill}));
      auto drawn = cCliper(w, h, health);
      auto cut = cCliper(picture.width(), picture.height(), health);
      if (drawn && cut) {
        layers.push_back(positioned(
            {.left = float(drawn->left), .top = 0},
            image(fillPicture, {.width = float(drawn->right - drawn->left),
                                .height = h,
                                .fit = Fit::fill,
                                .source = engine::Rect{float(cut->left), 0, float(cut->right - cut->left),
                                                       float(picture.height())}})));
      }
    }
    auto bagButton = tappable(image("assets/images/bag.png", {.width = bagButtonSide, .height = bagButtonSide}),
                              [this] { openBag(); });
    return align(Alignment::topLeft(),
                 padding(Insets::all(margin),
                         row({sized(w, h, stack(std::move(layers))), sized(gap, 0), bagButton},
                             {.cross = CrossAxis::center})));
  });
  return bar;
}

}  // namespace orvanta
