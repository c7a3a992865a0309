/*
 * Dispatches messages until GetMessageW returns 0 for WM_QUIT or -1 for an error.
 */
#include "message_loop.h"

#include <windows.h>

void runMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}
