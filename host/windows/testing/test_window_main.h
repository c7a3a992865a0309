// What the entry point of a test program does, which runs the installed game in a window
// of the test's own kind: what orvanta.exe's does (COM, the window at the game's place and
// size, the message loop until the window is closed), with the test's own verdict.
//
// Exit code 1 when the window cannot be made; otherwise what `verdict` says of the window
// once its message loop has ended.
#pragma once

#include <windows.h>
#include <objbase.h>

#include "engine_window.h"
#include "message_loop.h"

template <class TestWindow, class Verdict>
int runTestWindow(Verdict verdict) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  TestWindow window(installedGame({}));
  if (!window.create(L"orvanta", {10, 10}, {1280, 720})) {
    window.destroy();
    CoUninitialize();
    return 1;
  }
  window.setQuitOnClose(true);
  runMessageLoop();
  CoUninitialize();
  return verdict(window);
}
