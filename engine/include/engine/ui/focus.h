// Keyboard focus, as the screens shape it. Tab and Shift+Tab, and the arrow keys where no
// running game takes them, move a visible focus between the enabled buttons of the top
// layer (the top dialog, or the screen); Enter and Space press the focused one, and Esc
// presses the button marked as the way back. The focus shows from the first of those
// keys on and hides again at the next pointer press.
//
// A focus group keeps the focus among its own buttons while it is the latest group on
// screen that has any: a dialog drawn over the screen inside the same layer (the field's
// overlays) holds the focus that way.
#pragma once

#include "engine/ui/view.h"

namespace engine::ui {

ViewPtr focusGroup(ViewPtr child);
// Marks the button inside `child` as the screen's or the dialog's way back ("Back",
// "No", "Cancel"): what Esc presses.
ViewPtr goesBack(ViewPtr child);
// Marks the button inside `child` as where the focus starts when its layer or group comes
// up (the first button otherwise): the choice a player on the keyboard most likely wants.
ViewPtr focusFirst(ViewPtr child);

}  // namespace engine::ui
