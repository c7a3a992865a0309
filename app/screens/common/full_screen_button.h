// "Full screen": a button for the screens where the platform needs one to reach full screen.
// A browser grants full screen only inside the event of a press or a key, and the game hears
// of a press a frame later; so the page answers a press on the button itself, and the game
// shows the button and tells the page where it is. A press by the keyboard's focus reaches
// the page from the game, still within the key's grace.
//
// On the desktop F11, Alt+Enter and the window's own controls do it: there is no button.
#pragma once

#include "engine/ui/view.h"

namespace orvanta {

// The button, or null where the platform needs none.
engine::ui::ViewPtr fullScreenButton();

}  // namespace orvanta
