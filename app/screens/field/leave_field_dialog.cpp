/*
 * Pauses the game on construction and sends both buttons through one method, which takes this
 * overlay down before it opens the summary or resumes the game.
 */
#include "screens/field/leave_field_dialog.h"

#include "engine/ui/focus.h"
#include "engine/ui/button.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layout.h"

namespace orvanta {

using namespace engine::ui;

LeaveFieldDialog::LeaveFieldDialog(FieldScreen& screen) : screen_(screen) { screen_.game.pause(); }

void LeaveFieldDialog::answer(bool leave) {
  // Two taps queued behind one frame answer once.
  if (answered_) return;
  answered_ = true;
  screen_.game.removeOverlay("Leave");
  if (leave) {
    screen_.game.addOverlay("Summary");
  } else {
    // Only this branch undoes the constructor's pause; after a "Yes" the summary opens with the
    // game still paused.
    screen_.game.resume();
  }
}

ViewPtr LeaveFieldDialog::build() {
  return barrier(center(padding(
      Insets::all(16),
      alertDialog({.content = "Do you want to leave the mountain now?",
                   .actions = {button(ButtonKind::text, "Yes", [this] { answer(true); }),
                               goesBack(button(ButtonKind::text, "No", [this] { answer(false); }))}}))));
}

}  // namespace orvanta
