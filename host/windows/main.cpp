// orvanta on Windows: attaches to the console it was started from, starts COM, opens the
// game's window with the engine running the game code from data\ beside the program, and
// runs the message loop until the player closes the window.
//
// Exit codes: 0 after the window was closed; 1 when the window, the engine or its view
// cannot be made (with "Failed to create view controller." and the reason on standard
// error for the latter).
#include <windows.h>
#include <objbase.h>

#include "command_line.h"
#include "console.h"
#include "engine_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  attachConsole();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  // The engine's asset bundle is the game's own assets folder.
  EngineProject project{
      .assetsPath = "data\\assets",
      .icuDataPath = "data\\icudtl.dat",
      .appPath = "data\\app.so",
      .entryPoint = "",
      .entryArguments = entryArguments(GetCommandLineW()),
  };
  EngineWindow window(std::move(project));
  if (!window.create(L"orvanta", {10, 10}, {1280, 720})) {
    window.destroy();
    CoUninitialize();
    return 1;
  }
  window.setQuitOnClose(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CoUninitialize();
  return 0;
}
