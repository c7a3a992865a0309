// FieldTutorialDialog ("Tutorial"): four pages on how the field works, shown on the first
// field day until "OK". The world runs for its first 200 ms and then stands still under
// the tutorial; "OK" lets it run again, closes the tutorial and records that the field's
// hint has been shown, so later days start without it.
#pragma once

#include "engine/runtime/timers.h"
#include "screens/field/field_overlay.h"

namespace orvanta {

class FieldTutorialDialog final : public FieldOverlay {
 public:
  static constexpr int pauseAfterMs = 200;
  static constexpr int pageCount = 4;

  explicit FieldTutorialDialog(FieldScreen& screen);
  ~FieldTutorialDialog() override;
  engine::ui::ViewPtr build() override;

  int page() const { return page_; }

 private:
  void next();
  void finish();

  FieldScreen& screen_;
  int page_ = 0;
  bool finished_ = false;
  engine::Timer pause_;
};

}  // namespace orvanta
