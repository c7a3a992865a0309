#include "windows_loop_driver.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <string>

#include "engine_object.h"

namespace engine {

namespace {

constexpr UINT kWake = WM_APP + 1;
constexpr UINT_PTR kTimer = 1;
// While the player drags or resizes the window, Windows runs a loop of its own until the
// mouse button is let go; this timer keeps the game's turns coming meanwhile.
constexpr UINT_PTR kSizeMoveTimer = 2;
constexpr UINT kSizeMoveTickMs = 16;
constexpr wchar_t kClassName[] = L"orvanta.engine.loop";

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* driver = reinterpret_cast<WindowsLoopDriver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (driver && message == kWake) {
    driver->woken();
    return 0;
  }
  if (driver && message == WM_TIMER && (wparam == kTimer || wparam == kSizeMoveTimer)) {
    driver->timerFired();
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

HWND handleOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
  return info.info.win.window;
}

}  // namespace

const char* WindowsLoopDriver::softwareAdvice() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll && GetProcAddress(ntdll, "wine_get_version")) return "wine shows no GPU drawing in a child window";
  return nullptr;
}

void WindowsLoopDriver::leaveMessagesToHost() {
  // Left to itself, the platform layer fetches and dispatches every message of the thread
  // each time a turn reads its events: the player closing the window would then destroy
  // the engine in the middle of that very turn, and the quit message would be taken from
  // the host's loop, which would never end. The view's own messages still reach the
  // platform layer, through the host's DispatchMessageW.
  SDL_SetHint(SDL_HINT_WINDOWS_ENABLE_MESSAGELOOP, "0");
}

void WindowsLoopDriver::letHostSizeView() {
  // A frameless window is made without a sizing border, and the platform layer then takes
  // it for one of fixed size: it keeps its client area at the size it was made with,
  // whatever size its window is given, so the view would never grow with the host's
  // window. Made with the border (taken off again when it becomes a child), it stays
  // resizable, and its client area and picture follow every move of its window.
  SDL_SetHint("SDL_BORDERLESS_RESIZABLE_STYLE", "1");
}

Result<std::unique_ptr<WindowsLoopDriver>> WindowsLoopDriver::start(OrvEngine& engine) {
  using Started = Result<std::unique_ptr<WindowsLoopDriver>>;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  // A second engine in the process finds the class already there.
  if (!RegisterClassW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return Started::error("cannot register the engine's message window class (error " +
                          std::to_string(GetLastError()) + ")");
  }
  HWND window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (!window) return Started::error("cannot create the engine's message window (error " + std::to_string(GetLastError()) + ")");
  return Started::ok(std::unique_ptr<WindowsLoopDriver>(new WindowsLoopDriver(engine, window)));
}

WindowsLoopDriver::WindowsLoopDriver(OrvEngine& engine, void* messageWindow) : engine_(engine), messageWindow_(messageWindow) {
  SetWindowLongPtrW(static_cast<HWND>(messageWindow_), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // Input reaches the view's window while the host dispatches messages: each event the
  // platform layer queues asks for a turn to deliver it.
  SDL_AddEventWatch(&WindowsLoopDriver::eventArrived, this);
  engine_.wakeHost = [this] { wake(); };
  engine_.windowsDriver = this;
  wake();
}

WindowsLoopDriver::~WindowsLoopDriver() {
  engine_.wakeHost = nullptr;
  engine_.windowsDriver = nullptr;
  SDL_DelEventWatch(&WindowsLoopDriver::eventArrived, this);
  DestroyWindow(static_cast<HWND>(messageWindow_));
}

std::intptr_t WindowsLoopDriver::childWindow() {
  HWND view = handleOf(engine_.loop->window().sdlWindow());
  if (!view) return 0;
  if (!view_) {
    // A window becomes a child only without the styles of a top-level one, and before
    // it gets its parent (SetParent asks for it in that order).
    LONG_PTR style = GetWindowLongPtrW(view, GWL_STYLE);
    style &= ~LONG_PTR(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    SetWindowLongPtrW(view, GWL_STYLE, style | WS_CHILD | WS_CLIPSIBLINGS);
    view_ = view;
  }
  return reinterpret_cast<std::intptr_t>(view);
}

bool WindowsLoopDriver::topLevelMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t, std::intptr_t&) {
  // The host handles each of these itself too.
  switch (message) {
    case WM_ACTIVATE:
      // The host's window gaining or losing activation is the game's window gaining or
      // losing focus.
      focus(LOWORD(wparam) != WA_INACTIVE);
      break;
    case WM_ENTERSIZEMOVE:
      SetTimer(static_cast<HWND>(messageWindow_), kSizeMoveTimer, kSizeMoveTickMs, nullptr);
      break;
    case WM_EXITSIZEMOVE:
      KillTimer(static_cast<HWND>(messageWindow_), kSizeMoveTimer);
      wake();
      break;
    case WM_SIZE:
    case WM_PAINT:
      // The picture follows the window's new size at once, even inside the system's loop.
      engine_.loop->requestFrame();
      wake();
      break;
    default:
      break;
  }
  return false;
}

void WindowsLoopDriver::dpiChanged(unsigned dpi) {
  HWND view = static_cast<HWND>(view_);
  if (!view) return;
  // The view fills its parent's client area.
  RECT place{};
  GetClientRect(GetParent(view), &place);
  // The platform layer keeps the DPI a window had when it was made, and learns of a new one
  // only as a top-level window would: from this message, with the window's rectangle (in
  // its parent's client area here). Where the process is not aware of DPI per monitor in
  // its second form, it sizes the window from its old size in points; the move below puts
  // it back where the host put it.
  SendMessageW(view, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
  // Its size in points is worked out anew, at the new DPI, only when it hears of its place
  // again: SWP_FRAMECHANGED tells it even where the place did not change.
  SetWindowPos(view, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  engine_.loop->requestFrame();
  wake();
}

void WindowsLoopDriver::focus(bool gained) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = Uint8(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
  event.window.windowID = SDL_GetWindowID(engine_.loop->window().sdlWindow());
  SDL_PushEvent(&event);
}

int WindowsLoopDriver::eventArrived(void* self, SDL_Event*) {
  auto* driver = static_cast<WindowsLoopDriver*>(self);
  // Events queued during a turn are read by that same turn.
  if (!driver->turning_) driver->wake();
  return 0;
}

void WindowsLoopDriver::wake() {
  // One wake-up in the queue at a time, however much input arrives meanwhile. May be
  // called from the platform layer's own threads (device events): PostMessageW is safe there.
  if (!wakePosted_.exchange(true)) PostMessageW(static_cast<HWND>(messageWindow_), kWake, 0, 0);
}

void WindowsLoopDriver::woken() {
  wakePosted_ = false;
  turn();
}

void WindowsLoopDriver::timerFired() { turn(); }

void WindowsLoopDriver::turn() {
  // Reading events inside a turn dispatches pending messages, this driver's among them:
  // those wait for the turn after.
  if (turning_.exchange(true)) return;
  KillTimer(static_cast<HWND>(messageWindow_), kTimer);
  HWND view = static_cast<HWND>(view_);
  // The view shows once the host has put it into its window, which is itself shown after
  // the first frame.
  if (view && GetParent(view) && !IsWindowVisible(view)) SDL_ShowWindow(engine_.loop->window().sdlWindow());
  engine_.turn(0);
  turning_ = false;
  if (engine_.loop->quitting()) {
    // The game asked to end: close the host's window as the player would.
    if (view && !closing_) {
      closing_ = true;
      PostMessageW(GetAncestor(view, GA_ROOT), WM_CLOSE, 0, 0);
    }
    return;
  }
  scheduleNext();
}

void WindowsLoopDriver::scheduleNext() {
  int waitMs = engine_.loop->waitBudgetMs();
  // An event another thread queued after this turn read the queue is not left waiting.
  if (waitMs == 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    // A posted message is fetched before any input: were a wake-up posted after every turn
    // of a running field, the player's keys and clicks would never be fetched. With input
    // waiting, the turn comes on a timer instead, which is fetched after it.
    if (HIWORD(GetQueueStatus(QS_INPUT)) != 0) {
      SetTimer(static_cast<HWND>(messageWindow_), kTimer, USER_TIMER_MINIMUM, nullptr);
    } else {
      wake();
    }
  } else if (waitMs > 0) {
    SetTimer(static_cast<HWND>(messageWindow_), kTimer, UINT(waitMs), nullptr);
  }
}

}  // namespace engine
