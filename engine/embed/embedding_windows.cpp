// The embedding operations only a Windows host needs: the view as a child window, the
// host window's messages offered to the engine, monitor DPI and the output streams after
// the host got a console.
#include "engine/embed/embedding.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "engine_object.h"
#include "windows_loop_driver.h"

namespace {

// GetDpiForMonitor lives in shcore.dll from Windows 8.1 on; older systems have one DPI for
// every monitor, the screen's.
unsigned monitorDpi(HMONITOR monitor) {
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto getDpiForMonitor = [] {
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    return shcore ? reinterpret_cast<GetDpiForMonitorFn>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                  : nullptr;
  }();
  UINT x = 0, y = 0;
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  if (getDpiForMonitor && monitor && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y)) && x > 0) return x;
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? unsigned(dpi) : 96u;
}

}  // namespace

extern "C" {

intptr_t orv_view_get_native_window(OrvView* view) {
  engine::WindowsLoopDriver* driver = view->engine->windowsDriver;
  return driver ? driver->childWindow() : 0;
}

int orv_view_controller_handle_top_level_window_message(OrvViewController* controller, intptr_t, uint32_t message,
                                                        uintptr_t wparam, intptr_t lparam, intptr_t* result) {
  engine::WindowsLoopDriver* driver = orv_view_controller_get_engine(controller)->windowsDriver;
  intptr_t handled = 0;
  if (!driver || !driver->topLevelMessage(message, wparam, lparam, handled)) return 0;
  if (result) *result = handled;
  return 1;
}

void orv_view_controller_set_dpi(OrvViewController* controller, unsigned dpi) {
  engine::WindowsLoopDriver* driver = orv_view_controller_get_engine(controller)->windowsDriver;
  if (driver) driver->dpiChanged(dpi);
}

unsigned orv_get_dpi_for_monitor(intptr_t monitor) { return monitorDpi(reinterpret_cast<HMONITOR>(monitor)); }

void orv_resync_output_streams(void) {
  // The C streams were reopened onto the new console by the host; the engine's C++
  // streams write through them, and must forget what they buffered for the old ones.
  std::ios::sync_with_stdio(true);
  std::cout.clear();
  std::cerr.clear();
  std::clog.clear();
}

}  // extern "C"
