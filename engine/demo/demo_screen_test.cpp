/*
 * Drives the demo screen through a headless harness, with taps, keys, drags and time that moves
 * only when a test advances it. Each test opens the screen at a chosen size, finds widgets by the
 * text they show, and then checks the machine's state, the layout, single pixels or a whole golden
 * image. Positions are looked up again after a step that moves things, since a rectangle taken
 * earlier is only a copy.
 */
#include "engine/demo/demo_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/testing/harness.h"

namespace engine::demo {
namespace {

using engine::testing::Harness;

class DemoScreenTest : public ::testing::Test {
 protected:
  void open(int width, int height) {
    harness = std::make_unique<Harness>(engine::testing::HarnessOptions{.width = width, .height = height});
    screen = &harness->show<DemoScreen>(machine);
  }
  // The largest difference in any one of red, green and blue; alpha is left out. Zero means the
  // same colour on screen.
  int channelDistance(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }
  void expectGolden(const char* name) {
    auto result = engine::testing::compareWithGolden(harness->screenshot(), std::string(ENGINE_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(result.matches) << result.message;
  }

  // Declared before the harness so that it is destroyed after it: the screen the harness shows
  // keeps a reference to this machine.
  DemoMachine machine;
  std::unique_ptr<Harness> harness;
  DemoScreen* screen = nullptr;
};

TEST_F(DemoScreenTest, LandscapePutsTheFormBesideThePlayground) {
  open(900, 600);
  Rect greet = harness->rectOf("Greet"), tower = harness->rectOf("Drops: 0");
  EXPECT_LT(greet.right(), tower.x);
  EXPECT_LT(tower.y, 300);
  expectGolden("demo_landscape.png");
}

TEST_F(DemoScreenTest, PortraitStacksThemAndTurnsBackWithTheWindow) {
  open(480, 800);
  Rect greet = harness->rectOf("Greet"), tower = harness->rectOf("Drops: 0");
  EXPECT_GT(tower.y, greet.bottom());
  expectGolden("demo_portrait.png");
  harness->resize(900, 600);
  EXPECT_LT(harness->rectOf("Greet").right(), harness->rectOf("Drops: 0").x);
}

TEST_F(DemoScreenTest, DialogOverTheScreenClosesOutsideOrByItsButtons) {
  open(900, 600);
  harness->tap("Ask");
  ASSERT_TRUE(harness->shows("Leave the demo?"));
  // The barrier takes the press: the Greet button below it does not fire.
  harness->tapAt(harness->rectOf("Greet").center());
  EXPECT_FALSE(harness->shows("Leave the demo?"));
  EXPECT_EQ(machine.state().greeting, "");

  harness->tap("Ask");
  expectGolden("demo_dialog.png");
  harness->tap("Yes");
  EXPECT_FALSE(harness->shows("Leave the demo?"));
  EXPECT_TRUE(harness->shows("Left"));
  // The message is still up 3900 ms later and gone 200 ms after that, which pins its life to about
  // four seconds without depending on the exact frame.
  harness->advance(3900);
  EXPECT_TRUE(harness->shows("Left"));
  harness->advance(200);
  EXPECT_FALSE(harness->shows("Left"));
}

// The letter "ë" takes more than one byte in UTF-8, so Left has to step over all of them. The text
// goes from "Zoë!" to "Zoë" by Backspace, then to "Zoeë" by typing before the last letter.
TEST_F(DemoScreenTest, TypingIntoTheFieldEditsWholeCharacters) {
  open(900, 600);
  harness->tap("Your name");
  harness->type("Zoë!");
  harness->press(SDLK_BACKSPACE);
  harness->press(SDLK_LEFT);
  harness->type("e");  // between "Zo" and "ë"
  EXPECT_TRUE(harness->shows("Zoeë"));
  harness->press(SDLK_RETURN);
  EXPECT_EQ(machine.state().greeting, "Hello, Zoeë");
  // A tap elsewhere takes the focus away: typing then goes nowhere.
  harness->tapAt({880, 580});
  harness->type("x");
  EXPECT_TRUE(harness->shows("Zoeë"));
  harness->tap("Greet");
  EXPECT_TRUE(harness->shows("Hello, Zoeë"));
}

TEST_F(DemoScreenTest, DraggingTheBlockOntoTheTowerDropsItThere) {
  open(900, 600);
  Rect label = harness->rectOf("Block"), tower = harness->rectOf("Drops: 0");
  // The block is the 80 x 80 box around its label.
  Rect whole;
  // The label's own view is smaller than the block, so the search asks for the exact size as well
  // as the place. The assertion after it ends the test if no view matched.
  harness->ui().visit([&](const ui::View& v) {
    if (v.size() == Size{80, 80} && v.screenRect().contains(label.center())) whole = v.screenRect();
  });
  ASSERT_EQ(whole.width, 80);
  // Grabbed 10 px in from its corner, the feedback keeps that offset under the pointer.
  Point grab{whole.x + 10, whole.y + 10};
  harness->pointerDown(grab);
  harness->pointerMove({grab.x + 20, grab.y + 5});
  harness->pointerMove({400, 500});
  auto shot = harness->screenshot();
  Color bg = DemoScreen::kBackground, block = DemoScreen::kBlockColor;
  // The mean of the two colours, channel by channel: red (38 + 255) / 2 = 146, green (50 + 152) /
  // 2 = 101, blue (56 + 0) / 2 = 28.
  Color halfway{std::uint8_t((bg.r + block.r) / 2), std::uint8_t((bg.g + block.g) / 2), std::uint8_t((bg.b + block.b) / 2), 255};
  // With the pointer at (400, 500) and the grab 10 px in, the feedback's corner is at (390, 490).
  // This pixel is 5 px inside it, past the 2 px border, and the next one checked is 5 px outside.
  EXPECT_LT(channelDistance(shot.at(395, 495), halfway), 4);  // the block at half opacity
  EXPECT_EQ(channelDistance(shot.at(385, 485), DemoScreen::kBackground), 0);
  harness->pointerMove(tower.center());
  EXPECT_TRUE(harness->ui().dragging());
  harness->pointerUp(tower.center());
  EXPECT_EQ(machine.state().drops, 1);
  EXPECT_TRUE(harness->shows("Drops: 1"));

  // Released away from the tower: nothing dropped.
  harness->drag(whole.center(), {850, 560});
  EXPECT_EQ(machine.state().drops, 1);
  EXPECT_FALSE(harness->ui().dragging());
}

TEST_F(DemoScreenTest, StarIsHalfFadedHalfwayThroughItsAnimation) {
  open(900, 600);
  harness->tap("Fade");
  harness->advance(500);
  EXPECT_NEAR(screen->fadeAnimation()->value(), 0.5f, 0.02f);
  Rect fadeButton = harness->rectOf("Fade");
  // The star sits left of the button, 60 x 60, vertically centred with it.
  Point starCentre{fadeButton.x - 16 - 30, fadeButton.center().y};
  auto shot = harness->screenshot();
  Color mid = shot.at(int(starCentre.x), int(starCentre.y));
  Color bg = DemoScreen::kBackground, star = DemoScreen::kStarColor;
  // Red carries this check: it falls from 255 to 38, with 146 in the middle. Blue hardly differs
  // between star and background (59 and 56).
  EXPECT_NEAR(mid.r, (bg.r + star.r) / 2, 6);
  EXPECT_NEAR(mid.b, (bg.b + star.b) / 2, 6);
  // 1100 ms in all, past the end of the 1000 ms fade, so the bare background must show.
  harness->advance(600);
  EXPECT_EQ(channelDistance(harness->screenshot().at(int(starCentre.x), int(starCentre.y)), bg), 0);
}

TEST_F(DemoScreenTest, RebuildsOnlyWhenTheMachinePublishes) {
  open(900, 600);
  int before = screen->builds();
  harness->advance(1000);
  harness->tap("Later");  // disabled: nothing happens
  EXPECT_EQ(screen->builds(), before);
  machine.add(Dropped{});
  harness->settle();
  EXPECT_EQ(screen->builds(), before + 1);
  machine.add(Greet{"A"});
  // Three events are added in this test, but only two of them change the state, hence two builds
  // more than before.
  machine.add(Greet{"A"});  // the same state again is not published
  harness->settle();
  EXPECT_EQ(screen->builds(), before + 2);
}

TEST_F(DemoScreenTest, ChipsScrollSidewaysByWheelAndDrag) {
  open(900, 600);
  Rect first = harness->rectOf("Chip 1");
  harness->wheel(first.center(), 0, 100);
  float wheeled = harness->rectOf("Chip 1").x;
  EXPECT_LT(wheeled, first.x - 50);
  // The drag goes 300 px to the right, further than the wheel had scrolled the row, so the
  // position has to stop at the start.
  harness->drag(first.center(), {first.center().x + 300, first.center().y});
  EXPECT_NEAR(harness->rectOf("Chip 1").x, first.x, 0.5f);  // back at the start, not beyond
}

}  // namespace
}  // namespace engine::demo
