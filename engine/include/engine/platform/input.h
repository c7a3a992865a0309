// Input as the game sees it: positions in logical pixels, keys by SDL key code, text as
// UTF-8 exactly as the keyboard layout or input method produced it.
//
// A gamepad's buttons arrive as the keys they stand for — the d-pad as the arrows, A as
// Enter, B as Esc, Start as Pause — so every screen that takes keys takes the pad too;
// its left stick arrives as a StickEvent.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <variant>

namespace engine {

using Key = std::int32_t;  // an SDL_Keycode (SDLK_LEFT, SDLK_a, ...)
using KeySet = std::set<Key>;

struct KeyEvent {
  Key key = 0;
  bool down = true;
  KeySet pressed;  // every key held after this press or release
};

enum class PointerPhase { down, move, up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::down;
  float x = 0;
  float y = 0;
};

struct WheelEvent {
  float x = 0;  // where the pointer is
  float y = 0;
  float dx = 0;  // scrolled, in logical pixels; positive dy scrolls content up (towards its end)
  float dy = 0;
};

struct TextInputEvent {
  std::string text;
};

struct FocusEvent {
  bool gained = true;
};

// Where a gamepad's left stick points: (0, 0) at rest (a small dead zone around the
// middle counts as rest), up to length 1 pushed all the way; y grows downwards. Sent
// when it changes, and at rest when the pad is unplugged.
struct StickEvent {
  float x = 0;
  float y = 0;
  friend bool operator==(const StickEvent&, const StickEvent&) = default;
};

struct ResizeEvent {};
struct CloseRequest {};

using InputEvent =
    std::variant<KeyEvent, PointerEvent, WheelEvent, TextInputEvent, FocusEvent, StickEvent, ResizeEvent, CloseRequest>;

// What goes down the view tree the keys' way rather than the pointer's (see
// engine/ui/keys.h): the keys, a pad's stick, and the window's focus coming and going.
using ControlEvent = std::variant<KeyEvent, StickEvent, FocusEvent>;

}  // namespace engine
