// CantPickDialog ("Overload" and "Overitem"): the notice of a refused pickup, at the
// bottom of the screen while the world runs on. It closes itself 2 seconds after it
// opened; a second refusal of the same kind meanwhile neither reopens nor prolongs it,
// and the two kinds can be up together.
#pragma once

#include "engine/runtime/timers.h"
#include "screens/field/field_overlay.h"

namespace orvanta {

class CantPickDialog final : public FieldOverlay {
 public:
  static constexpr int shownForMs = 2000;

  CantPickDialog(FieldScreen& screen, bool isOverload);
  ~CantPickDialog() override;
  engine::ui::ViewPtr build() override;

 private:
  FieldScreen& screen_;
  const bool isOverload_;
  engine::Timer close_;
};

}  // namespace orvanta
