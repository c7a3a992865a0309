/*
 * Ties the engine's life to the window's: afterCreate() builds the engine and its controller, and
 * beforeDestroy() takes the controller down. The methods share controller_; while it is null,
 * messages go straight to Win32Window, DPI changes are ignored here and engine() gives null.
 */
#include "engine_window.h"

#include <cstdio>
#include <utility>

#include "common/plugins.h"

EngineProject installedGame(std::vector<std::string> entryArguments) {
  // The engine's asset bundle is the game's own assets folder.
  return {
      .assetsPath = "data\\assets",
      .icuDataPath = "data\\icudtl.dat",
      .appPath = "data\\app.so",
      .entryPoint = "",
      .entryArguments = std::move(entryArguments),
  };
}

// In a destructor the virtual call reaches this class's own version; if the window's teardown
// already ran it, controller_ is null and nothing happens.
EngineWindow::~EngineWindow() { beforeDestroy(); }

bool EngineWindow::afterCreate() {
  if (!Win32Window::afterCreate()) return false;

  std::vector<const char*> arguments;
  // The pointers borrow project_'s strings, so project_ must stay unchanged while they are in use.
  for (const auto& a : project_.entryArguments) arguments.push_back(a.c_str());
  const OrvProject project{
      .assets_path = project_.assetsPath.c_str(),
      .icu_data_path = project_.icuDataPath.c_str(),
      .app_path = project_.appPath.c_str(),
      .entry_point = project_.entryPoint.c_str(),
      .entry_arguments = arguments.data(),
      .entry_argument_count = arguments.size(),
  };
  RECT client{};
  GetClientRect(handle(), &client);
  OrvEngine* engine = orv_engine_create(&project);
  controller_ = engine ? orv_view_controller_create(client.right - client.left, client.bottom - client.top, nullptr, engine)
                       : nullptr;
  if (!controller_ || !orv_view_controller_get_engine(controller_) || !orv_view_controller_get_view(controller_)) {
    std::fprintf(stderr, "Failed to create view controller.\norvanta: %s\n", orv_last_error());
    return false;
  }
  engine = orv_view_controller_get_engine(controller_);
  registerPlugins(engine);
  setChildContent(reinterpret_cast<HWND>(orv_view_get_native_window(orv_view_controller_get_view(controller_))));
  // Set before the redraw is requested, so that the frame it causes can show the window.
  orv_engine_set_next_frame_callback(engine, showOnFirstFrame, this);
  orv_engine_force_redraw(engine);
  return true;
}

OrvEngine* EngineWindow::engine() const { return controller_ ? orv_view_controller_get_engine(controller_) : nullptr; }

void EngineWindow::showOnFirstFrame(void* window) { static_cast<EngineWindow*>(window)->show(); }

void EngineWindow::beforeDestroy() {
  // The exchange nulls controller_ before the destroy call begins, so messages arriving during
  // teardown skip the engine.
  if (controller_) orv_view_controller_destroy(std::exchange(controller_, nullptr));
}

void EngineWindow::dpiChanged(const DpiLayout& layout) {
  if (controller_) orv_view_controller_set_dpi(controller_, layout.dpi);
}

LRESULT EngineWindow::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (controller_) {
    intptr_t result = 0;
    if (orv_view_controller_handle_top_level_window_message(controller_, reinterpret_cast<intptr_t>(window), message,
                                                             wparam, lparam, &result)) {
      return result;
    }
  }
  // Reached only when the engine did not claim the message; Win32Window still gets it afterwards.
  if (message == WM_FONTCHANGE && controller_) orv_engine_reload_system_fonts(orv_view_controller_get_engine(controller_));
  return Win32Window::handleMessage(window, message, wparam, lparam);
}
