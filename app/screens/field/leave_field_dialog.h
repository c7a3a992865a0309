// LeaveFieldDialog ("Leave"): the question the portal asks. The world stands still while
// it is up; "Yes" turns it into the day's summary over the still world, "No" closes it
// and lets the world run on.
#pragma once

#include "screens/field/field_overlay.h"

namespace orvanta {

class LeaveFieldDialog final : public FieldOverlay {
 public:
  explicit LeaveFieldDialog(FieldScreen& screen);
  engine::ui::ViewPtr build() override;

 private:
  void answer(bool leave);

  FieldScreen& screen_;
  bool answered_ = false;
};

}  // namespace orvanta
