// DeadDialog ("Dead"): the end of a day in which the player died. Over the still world a
// red layer darkens from 0.1 to 0.9 opacity over 1.5 s (starting 100 ms after it opens);
// 1.8 s after it opens "You are dead" and "Quit" appear. "Quit" goes back to the cover
// without saving the day, once.
#pragma once

#include <memory>

#include "engine/runtime/timers.h"
#include "engine/ui/animation.h"
#include "screens/field/field_overlay.h"

namespace orvanta {

class DeadDialog final : public FieldOverlay {
 public:
  static constexpr int fadeAfterMs = 100;
  static constexpr int fadeForMs = 1500;
  static constexpr int textAfterMs = 1800;
  static constexpr float startOpacity = 0.1f;
  static constexpr float endOpacity = 0.9f;

  explicit DeadDialog(FieldScreen& screen);
  ~DeadDialog() override;
  engine::ui::ViewPtr build() override;

  float opacity() const { return opacity_->value(); }

 private:
  FieldScreen& screen_;
  std::shared_ptr<engine::ui::Animation> opacity_;
  bool textShown_ = false;
  bool quit_ = false;
  engine::Timer fade_;
  engine::Timer showText_;
};

}  // namespace orvanta
