// A windowed program has no console of its own. Started from a command prompt it writes
// to that prompt's console (unless the prompt sent its output into a file or a pipe,
// which stays so); under a debugger it opens one; otherwise what it prints goes nowhere,
// and no console window pops up.
//
// While a ConsoleCloseRequests lives, Ctrl+C, Ctrl+Break and closing that console close
// the game the way its window's close button does, so the game ends as usual and saves.
#pragma once

#include <windows.h>

void attachConsole();

class ConsoleCloseRequests {
 public:
  // `window` is asked to close (WM_CLOSE) on each request.
  explicit ConsoleCloseRequests(HWND window);
  // Tells a console that is being closed that the game has finished: Windows ends the
  // process as soon as the handler returns, so it waits for this.
  ~ConsoleCloseRequests();
  ConsoleCloseRequests(const ConsoleCloseRequests&) = delete;
  ConsoleCloseRequests& operator=(const ConsoleCloseRequests&) = delete;

  // What the system calls, on a thread of its own, for each console event.
  static BOOL WINAPI handler(DWORD event);
};
