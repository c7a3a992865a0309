#include "host_frame_windows.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cmath>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max, not the Windows macros
#endif
#include <windows.h>

#include "engine/embed/embedding.h"

namespace engine {

namespace {

Rect rectOf(const RECT& r) { return {float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)}; }

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const unsigned dpi = orv_get_dpi_for_monitor(reinterpret_cast<intptr_t>(monitor));
  const Display display{rectOf(info.rcMonitor), rectOf(info.rcWork), dpi > 0 ? float(dpi) / 96.f : 1.f};
  auto& out = *reinterpret_cast<std::vector<Display>*>(list);
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    out.insert(out.begin(), display);
  } else {
    out.push_back(display);
  }
  return TRUE;
}

// The monitors in desktop pixels with their work areas and scales, the main one first.
// (SDL's display bounds are in its own scaled points here, not the pixels the frame is
// placed in.)
std::vector<Display> monitors() {
  std::vector<Display> out;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&out));
  return out;
}

HWND hwnd(void* handle) { return static_cast<HWND>(handle); }

}  // namespace

std::optional<HostFrame> HostFrame::of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return std::nullopt;
  HWND own = info.info.win.window;
  HWND root = GetAncestor(own, GA_ROOT);
  if (!root || root == own) return std::nullopt;
  return HostFrame(root);
}

WindowPlace HostFrame::place() const {
  WINDOWPLACEMENT kept{};
  kept.length = sizeof(kept);
  if (!GetWindowPlacement(hwnd(handle_), &kept)) {
    RECT now{};
    GetWindowRect(hwnd(handle_), &now);
    return {toScreenUnits(rectOf(now), monitors()), false};
  }
  RECT normal = kept.rcNormalPosition;
  // A top-level window's restored rectangle is told from the corner of its monitor's work
  // area, not the desktop's: a task bar at the top or left moves the two apart.
  if (!(GetWindowLongW(hwnd(handle_), GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromWindow(hwnd(handle_), MONITOR_DEFAULTTONEAREST), &monitor)) {
      OffsetRect(&normal, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
    }
  }
  const bool maximised = kept.showCmd == SW_SHOWMAXIMIZED ||
                         (kept.showCmd == SW_SHOWMINIMIZED && (kept.flags & WPF_RESTORETOMAXIMIZED) != 0);
  return {toScreenUnits(rectOf(normal), monitors()), maximised};
}

void HostFrame::put(Rect units) const {
  const std::vector<Display> all = monitors();
  const Rect pixels = fitIntoWorkArea(fromScreenUnits(units, all), all);
  const int x = int(std::lround(pixels.x)), y = int(std::lround(pixels.y));
  constexpr UINT kQuiet = SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE;
  // Onto its monitor first: one of another DPI resizes the window for itself as it
  // arrives, and the size set after that is the one that stands.
  SetWindowPos(hwnd(handle_), nullptr, x, y, 0, 0, SWP_NOSIZE | kQuiet);
  SetWindowPos(hwnd(handle_), nullptr, x, y, int(std::lround(pixels.width)), int(std::lround(pixels.height)), kQuiet);
}

bool HostFrame::shown() const { return IsWindowVisible(hwnd(handle_)) != FALSE; }

void HostFrame::maximise() const { ShowWindow(hwnd(handle_), SW_MAXIMIZE); }

void HostFrame::coverMonitor() const {
  // The classic way for a framed window: drop the frame and cover the monitor; the host
  // sizes the game's view to its window as usual.
  HWND frame = hwnd(handle_);
  if (IsZoomed(frame)) ShowWindow(frame, SW_RESTORE);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& m = monitor.rcMonitor;
  SetWindowLongW(frame, GWL_STYLE, GetWindowLongW(frame, GWL_STYLE) & ~WS_OVERLAPPEDWINDOW);
  SetWindowPos(frame, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

void HostFrame::uncover(const WindowPlace& place) const {
  HWND frame = hwnd(handle_);
  SetWindowLongW(frame, GWL_STYLE, GetWindowLongW(frame, GWL_STYLE) | WS_OVERLAPPEDWINDOW);
  SetWindowPos(frame, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  put(place.rect);
  if (place.maximised) maximise();
}

}  // namespace engine
