// HealthBarWidget ("HealthBar"): along the top of the field, 24 pixels in from the
// screen's edges, the player's health as a bar at most 500 wide (narrower when the screen
// leaves less room beside the bag button), and the bag button, which pauses the world and
// opens the bag. Redrawn on every change of the player's health.
#pragma once

#include <optional>

#include "field/geometry.h"
#include "screens/field/field_overlay.h"

namespace orvanta {

// The part of the health bar's fill picture that shows at `health`, for a bar `width`
// wide: it starts 30/256 of the way in and spans 220/256 of the width at full health, over
// the whole height (`height`). Pass the drawn width to place the fill and the picture's own
// width to cut it, so the fill ends where the bar says. None when nothing shows (health 0
// or below).
std::optional<Rect> cCliper(double width, double height, double health);

class HealthBarWidget final : public FieldOverlay {
 public:
  static constexpr float margin = 24;
  static constexpr float maxBarWidth = 500;
  static constexpr float bagButtonSide = 48;
  static constexpr float gap = 12;

  explicit HealthBarWidget(FieldScreen& screen) : screen_(screen) {}
  engine::ui::ViewPtr build() override;

  // The bar's width on a screen `screenWidth` wide.
  static float barWidth(float screenWidth);

 private:
  void openBag();

  FieldScreen& screen_;
};

}  // namespace orvanta
