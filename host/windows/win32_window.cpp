#include "win32_window.h"

#include <cstdio>

#include "engine/embed/embedding.h"
#include "theme.h"

namespace {

constexpr wchar_t kClassName[] = L"orvanta.window";
constexpr int kIconResource = 101;

int liveWindows = 0;
bool classRegistered = false;

void registerClassOnce(WNDPROC procedure) {
  if (classRegistered) return;
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kIconResource));
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);
  classRegistered = true;
}

// Windows 10 from 1607 on scales the frame and caption with the monitor's DPI when asked;
// older systems have no such function and keep them as they are.
void enableNonClientDpiScaling(HWND window) {
  HMODULE user32 = LoadLibraryA("User32.dll");
  if (!user32) return;
  using EnableFn = BOOL(WINAPI*)(HWND);
  auto enable = reinterpret_cast<EnableFn>(reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable) enable(window);
  FreeLibrary(user32);
}

WindowSize clientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right - client.left, client.bottom - client.top};
}

}  // namespace

Win32Window::Win32Window() { ++liveWindows; }

Win32Window::~Win32Window() {
  --liveWindows;
  destroy();
}

bool Win32Window::create(const std::wstring& title, WindowPoint origin, WindowSize size) {
  destroy();
  registerClassOnce(procedure);

  HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
  WindowRect rect = scaledWindowRect(origin, size, orv_get_dpi_for_monitor(reinterpret_cast<intptr_t>(monitor)));
  HWND window = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, rect.left, rect.top, rect.width,
                                rect.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!window) {
    // Say why: a window that cannot be made (no display under wine, out of desktop heap)
    // would otherwise end the program with nothing to show for it.
    std::fprintf(stderr, "orvanta: cannot open the window (Windows error %lu)\n", GetLastError());
    return false;
  }
  applyTheme(window);
  return afterCreate();
}

void Win32Window::show() { ShowWindow(window_, SW_SHOWNORMAL); }

void Win32Window::setChildContent(HWND content) {
  child_ = content;
  SetParent(content, window_);
  RECT client{};
  GetClientRect(window_, &client);
  MoveWindow(content, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
  SetFocus(content);
}

void Win32Window::destroy() {
  beforeDestroy();
  if (window_) {
    // Cleared first: the WM_DESTROY that DestroyWindow sends finds nothing left to do.
    HWND window = window_;
    window_ = nullptr;
    DestroyWindow(window);
  }
  if (liveWindows == 0 && classRegistered) {
    UnregisterClassW(kClassName, nullptr);
    classRegistered = false;
  }
}

LRESULT CALLBACK Win32Window::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    enableNonClientDpiScaling(window);
    self->window_ = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self) return self->handleMessage(window, message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

void Win32Window::moveToDpi(const RECT& suggested, unsigned dpi) {
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  const DpiLayout layout = layoutForDpi(
      {suggested.left, suggested.top, suggested.right - suggested.left, suggested.bottom - suggested.top},
      clientSize(window_), dpi);
  if (!child_) return;
  // WM_SIZE has fitted the child to the client area already, unless the size stayed.
  MoveWindow(child_, layout.view.left, layout.view.top, layout.view.width, layout.view.height, TRUE);
  dpiChanged(layout);
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // The window is going already: destroy() must not destroy it again, and the object
      // no longer answers for the handle.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window_ = nullptr;
      destroy();
      if (quitOnClose_) PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED:
      // Sent to the top-level window alone: its child never hears of the new monitor.
      moveToDpi(*reinterpret_cast<const RECT*>(lparam), HIWORD(wparam));
      return 0;
    case WM_SIZE:
      if (child_) {
        RECT client{};
        GetClientRect(window, &client);
        MoveWindow(child_, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
      }
      return 0;
    case WM_ACTIVATE:
      if (child_) SetFocus(child_);
      return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      applyTheme(window);
      return 0;
    default:
      return DefWindowProcW(window_ ? window_ : window, message, wparam, lparam);
  }
}
