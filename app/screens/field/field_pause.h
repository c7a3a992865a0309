// FieldPause: the field stands still while the player is away. When the window loses the
// focus or is minimised, or the player presses Esc (or a pad's Start), the world pauses —
// its threats, its timers of the day, the player — the music holds, and the "Paused" veil
// shows over the field. Esc, Enter, Space, the veil's "Resume" or a tap on the veil lift
// it, and everything goes on where it stood.
//
// While a dialog of the field already holds the world still (the tutorial, the bag, the
// leave question, the summary, death), there is nothing to pause and no veil shows.
#pragma once

#include "engine/platform/input.h"
#include "field/orvanta_game.h"

namespace orvanta {

class FieldPause {
 public:
  static constexpr const char* overlayName = "Paused";

  // `game` outlives this.
  explicit FieldPause(OrvantaGame& game);

  void open();
  void lift();
  bool shown() const { return game_.hasOverlay(overlayName); }
  // What the field's screen hears of the keys and the window's focus; true when it was
  // the pause's (Esc and Pause always, Enter and Space while the veil shows).
  bool control(const engine::ControlEvent& event);

 private:
  OrvantaGame& game_;
};

}  // namespace orvanta
