/*
 * Plays the death sequence from two one-shot timers started in the constructor. The first sets off
 * the fade on an animation shared with the view; the second sets a flag and asks for a rebuild, on
 * which build() adds the text and the button.
 */
#include "screens/field/dead_dialog.h"

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace orvanta {

using namespace engine::ui;

DeadDialog::DeadDialog(FieldScreen& screen)
    : screen_(screen), opacity_(std::make_shared<Animation>(screen.ui, startOpacity)) {
  auto& timers = screen_.ui.loop().timers();
  fade_ = timers.after(engine::milliseconds(fadeAfterMs),
                       [this] { opacity_->animateTo(endOpacity, engine::milliseconds(fadeForMs)); });
  showText_ = timers.after(engine::milliseconds(textAfterMs), [this] {
    textShown_ = true;
    screen_.ui.markNeedsBuild();
  });
}

// Both callbacks capture this, so neither may fire once the dialog is gone, which can happen
// before 1800 ms have passed.
DeadDialog::~DeadDialog() {
  fade_.cancel();
  showText_.cancel();
}

ViewPtr DeadDialog::build() {
  std::vector<ViewPtr> layers{
      fade(opacity_, decorated({.color = engine::Color::rgb(0xFF0000)}, sized(kInfinity, kInfinity)))};
  if (textShown_) {
    layers.push_back(center(column({engine::ui::text("You are dead", {.size = 36}), sized(std::nullopt, 24),
                                    button(ButtonKind::raised, "Quit", [this] {
                                      // The button can be pressed again while the dialog is still
                                      // up; the flag keeps quit to one event.
                                      if (quit_) return;
                                      quit_ = true;
                                      screen_.global.add(GlobalEvent::quit());
                                    })})));
  }
  return barrier(stack(std::move(layers), Alignment::topLeft(), true));
}

}  // namespace orvanta
