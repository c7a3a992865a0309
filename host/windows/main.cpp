// orvanta on Windows: attaches to the console it was started from, starts COM, opens the
// game's window with the engine running the game code from data\ beside the program, and
// runs the message loop until the player closes the window (or presses Ctrl+C in, or
// closes, the console it was started from).
//
// `orvanta --version` and `orvanta --help` answer on the console it was started from and end.
//
// Exit codes: 0 after the window was closed, or the version or the help printed; 1 when
// the window, the engine or its view cannot be made, with the reason on standard error
// ("Failed to create view controller." first for the engine and its view).
#include <windows.h>
#include <objbase.h>

#include "command_line.h"
#include "common/program_options.h"
#include "common/run_log.h"
#include "console.h"
#include "engine_window.h"
#include "message_loop.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  attachConsole();
  std::vector<std::string> arguments = entryArguments(GetCommandLineW());
  if (const auto answered = answerProgramOptions(arguments, stdout)) return *answered;
  startRunLog();
  crashIfTestAsks();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  EngineWindow window(installedGame(std::move(arguments)));
  if (!window.create(L"orvanta", {10, 10}, {1280, 720})) {
    window.destroy();
    CoUninitialize();
    return 1;
  }
  window.setQuitOnClose(true);
  ConsoleCloseRequests consoleCloses(window.handle());

  runMessageLoop();
  CoUninitialize();
  return 0;
}
