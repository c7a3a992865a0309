/*
 * The overlay on the world is the pause's only record of being on: open() adds it, lift() removes
 * it and shown() looks it up. control() turns keys and a lost focus into calls of the two.
 */
#include "screens/field/field_pause.h"

#include <SDL_keycode.h>

namespace orvanta {

namespace {

bool altHeld(const engine::KeySet& keys) { return keys.contains(SDLK_LALT) || keys.contains(SDLK_RALT); }

}  // namespace

FieldPause::FieldPause(OrvantaGame& game) : game_(game) {}

void FieldPause::open() {
  if (shown() || game_.paused()) return;
  game_.pause();
  game_.audio().holdMusic(true);
  game_.addOverlay(overlayName);
}

void FieldPause::lift() {
  // Without the veil a pause is a dialog's own, and resuming would end it.
  if (!shown()) return;
  game_.removeOverlay(overlayName);
  game_.audio().holdMusic(false);
  game_.resume();
}

bool FieldPause::control(const engine::ControlEvent& event) {
  if (const auto* focus = std::get_if<engine::FocusEvent>(&event)) {
    if (!focus->gained) open();
    return false;
  }
  const auto* key = std::get_if<engine::KeyEvent>(&event);
  if (!key || !key->down) return false;
  switch (key->key) {
    case SDLK_ESCAPE:
    case SDLK_PAUSE:
      shown() ? lift() : open();
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Alt+Enter is full screen's, on every screen.
      if (altHeld(key->pressed)) return false;
      [[fallthrough]];
    case SDLK_SPACE: {
      // Read before lift() removes the veil; afterwards the key would seem not to be the pause's.
      const bool wasShown = shown();
      lift();
      return wasShown;
    }
    default:
      return false;
  }
}

}  // namespace orvanta
