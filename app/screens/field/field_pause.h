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
#include "engine/runtime/loop.h"
#include "field/orvanta_game.h"

namespace orvanta {

class FieldPause {
 public:
  static constexpr const char* overlayName = "Paused";

  // `loop` and `game` outlive this.
  FieldPause(engine::Loop& loop, OrvantaGame& game);

  void open();
  void lift();
  bool shown() const { return game_.hasOverlay(overlayName); }

 private:
  void onInput(const engine::InputEvent& event);

  OrvantaGame& game_;
  engine::Subscription input_;
};

}  // namespace orvanta
