// Windows: the engine's loop turned from the host's own message loop. The host sits in
// GetMessageW; the engine's turns arrive there as messages of a message-only window of
// the driver's: one posted when a turn is wanted at once (input arrived, a frame was
// asked for, the world is running), a timer when the next one is due later, nothing at
// all while the game has nothing to do. No thread, no busy waiting.
//
// It also finishes the view as the host's child window: frameless, shown once the host
// has put it into its window, and told of the host window's activation, since a child
// window is never the foreground window the platform layer takes keyboard focus from.
#pragma once

#ifdef _WIN32

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/runtime/result.h"

struct OrvEngine;
union SDL_Event;

namespace engine {

class WindowsLoopDriver {
 public:
  // Drives `engine` from now on; says why when its message window cannot be made.
  static Result<std::unique_ptr<WindowsLoopDriver>> start(OrvEngine& engine);
  ~WindowsLoopDriver();
  WindowsLoopDriver(const WindowsLoopDriver&) = delete;
  WindowsLoopDriver& operator=(const WindowsLoopDriver&) = delete;

  // wine shows nothing of a GPU renderer once its window has become a child of another:
  // there the view should draw with the CPU, for the reason returned. Windows itself has
  // no such limit (null).
  static const char* softwareAdvice();
  // Before the view opens: the host's message loop is the thread's only one, and no
  // message of the host's window is ever handled inside a turn.
  static void leaveMessagesToHost();
  // Before the view opens: the view takes whatever size the host gives its window.
  static void letHostSizeView();

  // The view's window (HWND), made ready to become the child of the host's window.
  std::intptr_t childWindow();
  // A top-level message of the host's window; true when the engine took it whole.
  bool topLevelMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result);
  // The host's window is on a monitor of another DPI now, and the view fills its new
  // client area: the view's size in points and its scale follow.
  void dpiChanged(unsigned dpi);
  // A turn as soon as the host's message loop comes round again.
  void wake();
  // What the message-only window's messages ask for: the posted wake-up or the timer.
  void woken();
  void timerFired();

 private:
  WindowsLoopDriver(OrvEngine& engine, void* messageWindow);
  static int eventArrived(void* self, SDL_Event* event);
  void turn();
  void scheduleNext();
  void focus(bool gained);

  OrvEngine& engine_;
  void* messageWindow_ = nullptr;  // HWND
  void* view_ = nullptr;           // HWND of the view, once handed to the host
  std::atomic<bool> wakePosted_{false};
  std::atomic<bool> turning_{false};
  bool closing_ = false;
};

}  // namespace engine

#endif
