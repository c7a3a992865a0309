/*
 * Turns each SDL event into zero or more input events appended to the caller's list. Keyboard and
 * gamepad buttons go through one set of held keys, a copy of which travels with every key event.
 * The stick's two axes arrive separately and are joined into one direction before anything is
 * sent. Losing a pad or the focus also updates this state, so that nothing stays held.
 */
#include "sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// What a gamepad's button stands for on the keyboard; 0 for a button the game leaves alone.
Key keyOfPadButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return SDLK_RETURN;
    case SDL_CONTROLLER_BUTTON_B: return SDLK_ESCAPE;
    case SDL_CONTROLLER_BUTTON_START: return SDLK_PAUSE;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDLK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDLK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDLK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDLK_RIGHT;
    default: return 0;
  }
}

// A resting stick is never quite in the middle: within this much of it, it rests.
constexpr float kStickDeadZone = 0.25f;

}  // namespace

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// The set changes before the event is made: a press lists its own key, a release no longer does.
void SdlInput::padKey(Key key, bool down, std::vector<InputEvent>& out) {
  if (down) {
    pressed_.insert(key);
  } else {
    pressed_.erase(key);
  }
  out.emplace_back(KeyEvent{key, down, pressed_});
}

// Each call brings one axis; the other keeps its last raw value. Axes other than the left stick's
// are dropped.
void SdlInput::padStick(int axis, int value, std::vector<InputEvent>& out) {
  // The axis goes down to -32768, slightly past -1 after the division, hence the clamp.
  float v = std::clamp(float(value) / 32767.f, -1.f, 1.f);
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    stickX_ = v;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    stickY_ = v;
  } else {
    return;
  }
  float length = std::hypot(stickX_, stickY_);
  StickEvent now{};
  // The dead zone is round, as the length of both axes is tested. Dividing by that length keeps
  // the direction: a push of 0.625 along x gives (0.625 - 0.25) / 0.75 = 0.5, sent as x 0.5.
  if (length > kStickDeadZone) {
    // From the edge of the dead zone the push counts from nothing, up to 1 at full tilt.
    float scale = std::min(1.f, (length - kStickDeadZone) / (1 - kStickDeadZone)) / length;
    now = {stickX_ * scale, stickY_ * scale};
  }
  // A stick trembling inside the dead zone gives zero each time, so it sends nothing.
  if (now == stick_) return;
  stick_ = now;
  out.emplace_back(now);
}

void SdlInput::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_QUIT:
      out.emplace_back(CloseRequest{});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      if (down) {
        pressed_.insert(e.key.keysym.sym);
      } else {
        pressed_.erase(e.key.keysym.sym);
      }
      out.emplace_back(KeyEvent{e.key.keysym.sym, down, pressed_});
      break;
    }
    case SDL_TEXTINPUT:
      out.emplace_back(TextInputEvent{e.text.text});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) {
        out.emplace_back(PointerEvent{e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::down : PointerPhase::up,
                                      float(e.button.x), float(e.button.y)});
      }
      break;
    case SDL_MOUSEMOTION:
      out.emplace_back(PointerEvent{PointerPhase::move, float(e.motion.x), float(e.motion.y)});
      break;
    case SDL_MOUSEWHEEL: {
      // The pointer's place comes from SDL's mouse state. The vertical amount changes sign:
      // preciseY 1 becomes -48.
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      // One wheel notch scrolls about three lines of text.
      out.emplace_back(WheelEvent{float(x), float(y), e.wheel.preciseX * 48.f, -e.wheel.preciseY * 48.f});
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, while on removal it is the instance id; the map is keyed
      // by the latter.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // A pad already in the map was opened a second time: this close gives back only that extra
        // opening.
        if (!pads_.emplace(id, pad).second) SDL_GameControllerClose(pad);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // Whatever it held is let go: the player stops rather than walking on alone.
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
          // Only keys still in the set get a release event.
          if (Key key = keyOfPadButton(button); key && pressed_.contains(key)) padKey(key, false, out);
        }
        padStick(SDL_CONTROLLER_AXIS_LEFTX, 0, out);
        padStick(SDL_CONTROLLER_AXIS_LEFTY, 0, out);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Key key = keyOfPadButton(e.cbutton.button)) padKey(key, e.type == SDL_CONTROLLERBUTTONDOWN, out);
      break;
    case SDL_CONTROLLERAXISMOTION:
      padStick(e.caxis.axis, e.caxis.value, out);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.emplace_back(FocusEvent{true});
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys held while focus goes away never see their release.
          pressed_.clear();
          // No release events go out for the cleared keys; this event alone tells of it.
          out.emplace_back(FocusEvent{false});
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // An exposed window keeps its size, but its picture must be drawn again.
        case SDL_WINDOWEVENT_EXPOSED:
          out.emplace_back(ResizeEvent{});
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
