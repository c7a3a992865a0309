// Keys follow the view tree, as presses follow their hit path. The Ui gives a key that no
// text field and no keyboard focus (focus.h) took to the layers from the top down: the
// open dialog, then the screen. Within a layer a view hears it before the views inside
// it, and of views laid over one another the one on top first: a screen's own keys come
// before the game view it shows, and a game's overlays before the game. The first view
// whose key() returns true takes it. What none takes goes on to the unhandled stage
// (Loop::onUnhandledInput): the keys that work on every screen.
//
// A pad's stick and the window's focus take the same way (ControlEvent).
#pragma once

#include <functional>

#include "engine/ui/view.h"

namespace engine::ui {

// `child`, with `handler` hearing what comes its way before anything inside it.
ViewPtr onKey(ViewPtr child, std::function<bool(const ControlEvent&)> handler);

// Hands `event` to the views of `layer` in the order above; true when one took it.
bool routeKey(View& layer, const ControlEvent& event);

}  // namespace engine::ui
