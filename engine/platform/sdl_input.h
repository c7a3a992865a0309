// SDL's events told as the game's input (engine/platform/input.h): keys with the set held,
// the pointer, the wheel, typed text, focus, size changes, and the gamepads, whose buttons
// come as the keys they stand for and whose left stick comes as a StickEvent. It keeps
// what that takes between events: the keys held, the open pads, where the stick points.
#pragma once

#include <map>
#include <vector>

#include "engine/platform/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();  // closes the pads still open
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Appends what `event` means to the game, if anything, to `out`.
  void translate(const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  void padKey(Key key, bool down, std::vector<InputEvent>& out);
  void padStick(int axis, int value, std::vector<InputEvent>& out);

  KeySet pressed_;
  std::map<int, _SDL_GameController*> pads_;  // open gamepads by joystick instance
  float stickX_ = 0, stickY_ = 0;             // raw, -1..1
  StickEvent stick_{};                         // as last sent
};

}  // namespace engine
