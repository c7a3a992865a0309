// SummaryDialog ("Summary"): the settling of a day that ends at the portal, over the
// still world. When the money covers the family expense it shows the blocks collected and
// the money lines, and "OK" hands the day to the game — the blocks, the money, the health
// and the next stage (the shop while a good is left to buy, else the tower). When it does
// not, the game is over and "Quit" goes back to the cover. Either button acts once: the
// screen stays up until the next stage replaces it, and a second tap must not count the
// day twice.
#pragma once

#include <memory>

#include "engine/ui/scroll.h"
#include "screens/field/day_summary.h"
#include "screens/field/field_overlay.h"

namespace orvanta {

class SummaryDialog final : public FieldOverlay {
 public:
  explicit SummaryDialog(FieldScreen& screen) : screen_(screen) {}
  engine::ui::ViewPtr build() override;

  // The day as it stands now.
  DaySummary summary() const;

 private:
  engine::ui::ViewPtr settledDay(const DaySummary& day);
  engine::ui::ViewPtr gameOver(const DaySummary& day);
  void ok();
  void quit();

  FieldScreen& screen_;
  std::shared_ptr<engine::ui::ScrollState> scroll_ = std::make_shared<engine::ui::ScrollState>();
  bool acted_ = false;
};

}  // namespace orvanta
