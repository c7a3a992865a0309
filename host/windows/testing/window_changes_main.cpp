// Test program, not shipped: the installed game as orvanta.exe runs it, its window first
// made larger by the player, then dragged onto a monitor of 144 DPI. After each change and
// the frame drawn after it, the game's view must fill the window's new client area: its
// window, its size in points (what the game lays out for) and in pixels (what is drawn).
// After the first, the picture on screen must reach the client area's far corner too; at
// 144 DPI the CPU renderer, the only one wine shows in a child window, draws a picture of
// the size in points, so there only the sizes and the scale are checked.
//
// Between the two, its renderer is reset three times, as a failing GPU's is: the game
// must go on drawing the whole picture (with the CPU's renderer, as it says on standard
// output).
//
// Exit code 0 when it does; 1 with what came out instead on standard error.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "test_window_main.h"

namespace {

constexpr UINT kNextStep = WM_APP;

// The view's picture as the screen shows it: the distinct colours of the strip along its
// right and bottom edges, beyond `inner` (a strip the picture left undrawn is one flat colour).
size_t coloursBeyond(HWND view, SIZE inner) {
  RECT client{};
  GetClientRect(view, &client);
  HDC screen = GetDC(view);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  GdiFlush();
  std::set<DWORD> colours;
  const auto* pixels = static_cast<const DWORD*>(bits);
  for (LONG y = 0; y < client.bottom; ++y) {
    for (LONG x = 0; x < client.right; ++x) {
      if (x >= inner.cx || y >= inner.cy) colours.insert(pixels[y * client.right + x] & 0xffffff);
    }
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(view, screen);
  return colours.size();
}

class WindowChanges final : public EngineWindow {
 public:
  using EngineWindow::EngineWindow;
  bool passed = true;

 protected:
  bool afterCreate() override {
    if (!EngineWindow::afterCreate()) return false;
    afterNextFrame();
    return true;
  }

 private:
  // The system sends its messages from its own loop, never inside the turn that drew.
  void afterNextFrame() { orv_engine_set_next_frame_callback(engine(), post, this); }
  static void post(void* self) { PostMessageW(static_cast<WindowChanges*>(self)->handle(), kNextStep, 0, 0); }

  LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message != kNextStep) return EngineWindow::handleMessage(window, message, wparam, lparam);
    RECT now{};
    GetWindowRect(window, &now);
    switch (step_++) {
      case 0: {
        // The player pulls the window's corner out by 320 × 180 pixels.
        RECT client{};
        GetClientRect(window, &client);
        before_ = {client.right, client.bottom};
        SetWindowPos(window, nullptr, 0, 0, now.right - now.left + 320, now.bottom - now.top + 180,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        afterNextFrame();
        return 0;
      }
      case 1: {
        check("made larger", window, 96, true);
        // The device is reset three times, as a failing GPU's is: the CPU's renderer takes
        // over, and every picture is made again on it for the next frame.
        for (int i = 0; i < 3; ++i) {
          SDL_Event reset{};
          reset.type = SDL_RENDER_DEVICE_RESET;
          SDL_PushEvent(&reset);
        }
        before_ = {0, 0};
        afterNextFrame();
        return 0;
      }
      case 2: {
        check("reset three times", window, 96, true);
        // What Windows suggests for a window moved from 96 to 144 DPI: half as large again.
        RECT suggested{now.left + 40, now.top + 30, now.left + 40 + (now.right - now.left) * 3 / 2,
                       now.top + 30 + (now.bottom - now.top) * 3 / 2};
        GetClientRect(window, &now);
        before_ = {now.right, now.bottom};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        GetWindowRect(window, &now);
        if (!EqualRect(&now, &suggested)) {
          std::fprintf(stderr, "moved to 144 DPI: the window is at (%ld, %ld)-(%ld, %ld), not at (%ld, %ld)-(%ld, %ld) as suggested\n",
                       now.left, now.top, now.right, now.bottom, suggested.left, suggested.top, suggested.right,
                       suggested.bottom);
          passed = false;
        }
        afterNextFrame();
        return 0;
      }
      default:
        check("moved to 144 DPI", window, 144, false);
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
  }

  void check(const char* change, HWND window, unsigned dpi, bool picture) {
    RECT client{}, view{};
    GetClientRect(window, &client);
    HWND child = childContent();
    GetClientRect(child, &view);
    // The view's window, as the engine's platform layer sees it: the only one it has made.
    SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
    int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
    if (sdlWindow) SDL_GetWindowSize(sdlWindow, &points, &pointsHigh);
    if (sdlWindow) SDL_GetWindowSizeInPixels(sdlWindow, &pixels, &pixelsHigh);
    const float scale = points > 0 ? float(pixels) / float(points) : 0.0f;
    const size_t colours = picture ? coloursBeyond(child, before_) : 0;
    const bool fits = view.right == client.right && view.bottom == client.bottom && pixels == client.right &&
                      pixelsHigh == client.bottom && std::abs(points - int(client.right * 96 / dpi)) <= 1 &&
                      std::abs(pointsHigh - int(client.bottom * 96 / dpi)) <= 1 &&
                      std::fabs(scale - float(dpi) / 96.0f) < 0.01f && (!picture || colours > 16);
    std::fprintf(stderr,
                 "%s: client %ld x %ld (was %ld x %ld), view %ld x %ld, %d x %d pixels for %d x %d points (scale "
                 "%.3f), %zu colours on screen beyond the old size%s\n",
                 change, client.right, client.bottom, before_.cx, before_.cy, view.right, view.bottom, pixels,
                 pixelsHigh, points, pointsHigh, double(scale), colours, fits ? "" : ": WRONG");
    passed = passed && fits;
  }

  int step_ = 0;
  SIZE before_{};
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return runTestWindow<WindowChanges>([](WindowChanges& window) { return window.passed ? 0 : 1; });
}
