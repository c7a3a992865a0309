// The window's place where a host's window frames it (Windows): kept as the frame's
// restored rectangle with a maximised flag, whatever the frame is now, and put back so.
#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>
#include <windows.h>

#include "engine/platform/window.h"

namespace engine {
namespace {

// A plain top-level window, as the host's, with the game's window made its child.
class Framed : public ::testing::Test {
 protected:
  void SetUp() override {
    window = Window::open({.width = 320, .height = 200, .borderless = true}).value();
    frame = CreateWindowExW(0, L"STATIC", L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(frame, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window->sdlWindow(), &info));
    HWND own = info.info.win.window;
    SetWindowLongW(own, GWL_STYLE, (GetWindowLongW(own, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
    SetParent(own, frame);
  }
  void TearDown() override {
    window.reset();
    if (frame) DestroyWindow(frame);
  }
  void poll() {
    std::vector<InputEvent> events;
    window->poll(events, 0);
  }
  Rect frameRect() const {
    RECT r{};
    GetWindowRect(frame, &r);
    return {float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)};
  }

  std::unique_ptr<Window> window;
  HWND frame = nullptr;
};

TEST_F(Framed, APlaceIsPutOnTheFrameXAndYEachInItsPlace) {
  window->place({{130, 70, 600, 400}, false});
  EXPECT_EQ(frameRect(), (Rect{130, 70, 600, 400}));
  EXPECT_EQ(window->placement(), (WindowPlace{{130, 70, 600, 400}, false}));
}

TEST_F(Framed, AMaximisedPlaceMaximisesOnceShownAndKeepsTheRestoredRectangle) {
  window->place({{120, 90, 600, 400}, true});
  poll();
  EXPECT_FALSE(IsZoomed(frame)) << "maximised before the host showed it";
  ShowWindow(frame, SW_SHOWNORMAL);  // as the host does after the first frame
  poll();
  ASSERT_TRUE(IsZoomed(frame));
  EXPECT_EQ(window->placement(), (WindowPlace{{120, 90, 600, 400}, true})) << "the rectangle it goes back to";

  ShowWindow(frame, SW_MINIMIZE);
  EXPECT_EQ(window->placement(), (WindowPlace{{120, 90, 600, 400}, true})) << "minimised from maximised";
  ShowWindow(frame, SW_RESTORE);
  ShowWindow(frame, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(frame));
  EXPECT_EQ(window->placement(), (WindowPlace{{120, 90, 600, 400}, false}));

  ShowWindow(frame, SW_MINIMIZE);
  EXPECT_EQ(window->placement(), (WindowPlace{{120, 90, 600, 400}, false}))
      << "a minimised window keeps the place it is restored to, not the task bar's";
}

}  // namespace
}  // namespace engine
