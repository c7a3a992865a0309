#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowPlace, AHeadlessWindowGoesFullScreenAndBackToItsSize) {
  auto window = Window::open({.width = 300, .height = 200, .headless = true}).value();
  window->place({{50, 60, 320, 240}, true});
  EXPECT_EQ(window->logicalSize(), (Size{320, 240}));
  window->setFullScreen(true);
  EXPECT_TRUE(window->fullScreen());
  EXPECT_EQ(window->placement(), (WindowPlace{{50, 60, 320, 240}, true})) << "the windowed place is kept while full screen";
  window->setFullScreen(false);
  EXPECT_FALSE(window->fullScreen());
  EXPECT_EQ(window->placement(), (WindowPlace{{50, 60, 320, 240}, true}));
}

TEST(WindowGamepads, StartOnThePollAfterTheFirstFrame) {
  // Each test runs in a process of its own: nothing here has started them before.
  auto window = Window::open({.width = 64, .height = 64, .headless = true}).value();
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
