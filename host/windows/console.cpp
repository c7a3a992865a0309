#include "console.h"

#include <cstdio>
#include <io.h>
#include <iostream>

#include "engine/embed/embedding.h"

namespace {

// Windows gives a closing console's handler 5 seconds before it ends the process.
constexpr DWORD kClosingWaitMs = 4500;

HWND closeTarget = nullptr;
HANDLE gameFinished = nullptr;

// Whether the stream already leads somewhere: a file or pipe the prompt redirected it to.
bool leadsSomewhere(FILE* stream) {
  const int descriptor = _fileno(stream);
  if (descriptor < 0) return false;
  const intptr_t handle = _get_osfhandle(descriptor);
  return handle != -1 && handle != -2 && GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_UNKNOWN;
}

void reopenOnConsole(FILE* stream, int descriptor) {
  FILE* unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stream) != 0) _dup2(_fileno(stdout), descriptor);
}

}  // namespace

void attachConsole() {
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    // Attached, the process has the prompt's console, but its streams still point where
    // they pointed at start: nowhere, or into the prompt's redirection.
    if (!leadsSomewhere(stdout)) reopenOnConsole(stdout, 1);
    if (!leadsSomewhere(stderr)) reopenOnConsole(stderr, 2);
  } else {
    if (!IsDebuggerPresent() || !AllocConsole()) return;
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
  }
  std::ios::sync_with_stdio();
  orv_resync_output_streams();
}

ConsoleCloseRequests::ConsoleCloseRequests(HWND window) {
  closeTarget = window;
  // One event for the process: a handler may still be waiting on it as its object goes.
  if (!gameFinished) gameFinished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ResetEvent(gameFinished);
  SetConsoleCtrlHandler(handler, TRUE);
}

ConsoleCloseRequests::~ConsoleCloseRequests() {
  SetEvent(gameFinished);
  SetConsoleCtrlHandler(handler, FALSE);
}

BOOL WINAPI ConsoleCloseRequests::handler(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      PostMessageW(closeTarget, WM_CLOSE, 0, 0);
      return TRUE;
    case CTRL_CLOSE_EVENT:
      PostMessageW(closeTarget, WM_CLOSE, 0, 0);
      WaitForSingleObject(gameFinished, kClosingWaitMs);
      return TRUE;
    default:
      // Logging off and shutting down reach a windowed program as window messages.
      return FALSE;
  }
}
