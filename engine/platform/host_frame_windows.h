// On Windows the game's window sits inside the host's top-level window, which frames it:
// that frame is what the player moves, maximises and minimises, so its place is the
// window's place. Kept in screen units (window_place.h) with the rectangle the frame
// goes back to when restored, whatever it is now: a game closed minimised or maximised
// opens where it was as a normal window, maximised again in the second case.
#pragma once

#ifdef _WIN32

#include <optional>

#include "engine/platform/window_place.h"

struct SDL_Window;

namespace engine {

class HostFrame {
 public:
  // The host's window that frames `window`, or none when it is on its own.
  static std::optional<HostFrame> of(SDL_Window* window);

  WindowPlace place() const;
  // Moves and sizes the frame to the place's rectangle, fitted into the work area of its
  // monitor (window_place.h); maximising is the caller's, once the frame is shown.
  void put(Rect units) const;
  bool shown() const;
  void maximise() const;
  // Without its borders over the whole of its monitor, or back with them at `place`.
  void coverMonitor() const;
  void uncover(const WindowPlace& place) const;

 private:
  explicit HostFrame(void* handle) : handle_(handle) {}
  void* handle_;  // the frame's HWND
};

}  // namespace engine

#endif
