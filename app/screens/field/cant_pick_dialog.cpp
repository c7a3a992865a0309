/*
 * Shows one of two notices near the foot of the screen and takes it away by a timer. The flag
 * given at construction picks both the text and the overlay name to remove, so it must match the
 * name the notice was added under.
 */
#include "screens/field/cant_pick_dialog.h"

#include "engine/ui/boxes.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace orvanta {

using namespace engine::ui;

CantPickDialog::CantPickDialog(FieldScreen& screen, bool isOverload) : screen_(screen), isOverload_(isOverload) {
  // Real time: the notice goes on time even if a dialog stops the world meanwhile.
  close_ = screen_.ui.loop().timers().after(engine::milliseconds(shownForMs), [this] {
    screen_.game.removeOverlay(isOverload_ ? "Overload" : "Overitem");
  });
}

// The timer's callback holds this, so a notice that goes early must not leave it running.
CantPickDialog::~CantPickDialog() { close_.cancel(); }

ViewPtr CantPickDialog::build() {
  const char* notice =
      isOverload_ ? "The weight of bag exceed your limit." : "The number of item in your bag reach the maximum";
  auto box = decorated({.color = engine::colors::black, .radius = 50},
                       padding(Insets::symmetric(24, 12), engine::ui::text(notice, {.size = 16, .align = engine::TextAlign::center})));
  return align(Alignment::bottomCenter(),
               padding({16, 0, 16, 64}, constrained({0, 500, 0, kInfinity}, box)));
}

}  // namespace orvanta
