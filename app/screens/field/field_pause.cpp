/*
 * Pauses and resumes the world on input events. Whether the veil is open on the world is the only
 * state, so open() and lift() can be called repeatedly without effect.
 */
#include "screens/field/field_pause.h"

#include <SDL_keycode.h>

namespace orvanta {

FieldPause::FieldPause(engine::Loop& loop, OrvantaGame& game)
    : game_(game), input_(loop.onInput([this](const engine::InputEvent& e) { onInput(e); })) {}

void FieldPause::open() {
  // Pausing over a dialog's own pause would let lift() resume the world beneath that dialog.
  if (shown() || game_.paused()) return;
  game_.pause();
  game_.audio().holdMusic(true);
  game_.addOverlay(overlayName);
}

void FieldPause::lift() {
  if (!shown()) return;
  game_.removeOverlay(overlayName);
  game_.audio().holdMusic(false);
  game_.resume();
}

void FieldPause::onInput(const engine::InputEvent& event) {
  if (const auto* focus = std::get_if<engine::FocusEvent>(&event)) {
    // Gaining the focus back lifts nothing; the player has to do that.
    if (!focus->gained) open();
    return;
  }
  const auto* key = std::get_if<engine::KeyEvent>(&event);
  if (!key || !key->down) return;
  switch (key->key) {
    case SDLK_ESCAPE:
    case SDLK_PAUSE:
      shown() ? lift() : open();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      lift();
      break;
    default:
      break;
  }
}

}  // namespace orvanta
