// The game's window: a Win32Window whose client area is the engine's view. The engine
// starts when the window is created, with the project description it was given; the
// plugins are registered, and the window shows itself once the first frame is drawn.
// The engine sees the window's messages first; it shuts down when the window goes.
#pragma once

#include <string>
#include <vector>

#include "engine/embed/embedding.h"
#include "win32_window.h"

// What the engine runs, with the strings the C description points into.
struct EngineProject {
  std::string assetsPath;
  std::string icuDataPath;
  std::string appPath;
  std::string entryPoint;
  std::vector<std::string> entryArguments;
};

// The game as installed: its code and assets in data\ beside the program.
EngineProject installedGame(std::vector<std::string> entryArguments);

class EngineWindow : public Win32Window {
 public:
  explicit EngineWindow(EngineProject project) : project_(std::move(project)) {}
  ~EngineWindow() override;

 protected:
  LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  bool afterCreate() override;
  void beforeDestroy() override;
  void dpiChanged(const DpiLayout& layout) override;
  // The running engine; null before afterCreate() and after the window is gone.
  OrvEngine* engine() const;

 private:
  static void showOnFirstFrame(void* window);

  EngineProject project_;
  OrvViewController* controller_ = nullptr;
};
