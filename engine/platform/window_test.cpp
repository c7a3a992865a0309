#include "engine/platform/window.h"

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

}  // namespace
}  // namespace engine
