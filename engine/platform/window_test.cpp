#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowPlace, AWindowMustShowItsTopOnADisplayToBePutThere) {
  const std::vector<Rect> twoDisplays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    Rect window;
    bool shows;
  } cases[] = {
      {{100, 100, 1280, 720}, true},
      {{2500, 500, 800, 600}, true},          // on the second display
      {{1800, 10, 400, 300}, true},           // across both
      {{4000, 100, 800, 600}, false},         // where a display was unplugged
      {{-1260, 100, 1280, 720}, false},       // only a sliver of 20 pixels left on screen
      {{100, -700, 1280, 720}, false},        // title bar above every display
      {{100, 1070, 1280, 720}, true},         // top strip still on screen
      {{100, 100, 0, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(showsOnSomeDisplay(c.window, twoDisplays), c.shows) << c.window.x << "," << c.window.y;
  }
  EXPECT_FALSE(showsOnSomeDisplay({0, 0, 800, 600}, {})) << "no display known";
}

TEST(WindowPlace, APlaceInScreenUnitsOpensAsLargeAfterTheScaleChanged) {
  // The main display at 96 DPI, then at 144; a second one at 192 DPI to its right.
  const std::vector<ScaledDisplay> at96{{{0, 0, 1920, 1080}, 1}, {{1920, 0, 3840, 2160}, 2}};
  const std::vector<ScaledDisplay> at144{{{0, 0, 1920, 1080}, 1.5f}, {{1920, 0, 3840, 2160}, 2}};
  struct Case {
    Rect pixels;  // where the window was, on the displays at96
    Rect units;   // as kept
    Rect after;   // where it opens on the displays at144
  } cases[] = {
      {{10, 10, 1280, 720}, {10, 10, 1280, 720}, {15, 15, 1920, 1080}},
      {{2020, 200, 1600, 900}, {1970, 100, 800, 450}, {2020, 200, 1600, 900}},  // on the second: as it was
      {{1800, 0, 400, 300}, {1860, 0, 200, 150}, {1800, 0, 400, 300}},          // across both, mostly the second
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toScreenUnits(c.pixels, at96), c.units) << c.pixels.x;
    EXPECT_EQ(fromScreenUnits(c.units, at96), c.pixels) << "back where it was, scales unchanged: " << c.pixels.x;
    EXPECT_EQ(fromScreenUnits(c.units, at144), c.after) << c.pixels.x;
  }
  // Off every display: the size for the main display, the place left for the caller to
  // find off screen and centre.
  EXPECT_EQ(fromScreenUnits({9000, 100, 800, 600}, at144), (Rect{9000, 100, 1200, 900}));
  EXPECT_EQ(toScreenUnits({9000, 100, 800, 600}, at144), (Rect{9000, 100, 800, 600}));
  EXPECT_EQ(fromScreenUnits({10, 10, 800, 600}, {}), (Rect{10, 10, 800, 600})) << "no display known";
}

TEST(WindowPlace, AHeadlessWindowGoesFullScreenAndBackToItsSize) {
  auto window = Window::open({.width = 300, .height = 200, .headless = true});
  window->place({50, 60, 320, 240});
  EXPECT_EQ(window->logicalSize(), (Size{320, 240}));
  window->setFullScreen(true);
  EXPECT_TRUE(window->fullScreen());
  EXPECT_EQ(window->placement().width, 320) << "the windowed size is kept while full screen";
  window->setFullScreen(false);
  EXPECT_FALSE(window->fullScreen());
}

TEST(WindowGamepads, StartOnThePollAfterTheFirstFrame) {
  // Each test runs in a process of its own: nothing here has started them before.
  auto window = Window::open({.width = 64, .height = 64, .headless = true});
  std::vector<InputEvent> events;
  window->poll(events, 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "started before the first frame";
  window->present();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "started before the first frame was shown";
  SDL_ClearError();
  window->poll(events, 0);
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && *SDL_GetError()) {
    // Tried, and the system would not have them (wine did so once, on a prefix just made).
    GTEST_SKIP() << "gamepads cannot start here: " << SDL_GetError();
  }
  EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "not started after the first frame";
  // A start that did not take is not tried again on every poll, where it could run beside
  // the sound's start on its own thread.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  window->poll(events, 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "started again on a later poll";
}

}  // namespace
}  // namespace engine
