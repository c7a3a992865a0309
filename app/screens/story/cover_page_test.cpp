// The cover's pages: the save box while it opens or when it cannot be opened, the back
// actions and Escape, names of any script and length, and the layouts at the window sizes
// the game is played at.
#include <SDL_keycode.h>
#include <SDL_surface.h>
#include <gtest/gtest.h>

#include <cstring>

#include "orvanta_version.h"
#include "screens/story/cover_slot_pages.h"
#include "screens/story/story_test_stages.h"

namespace orvanta::testing {
namespace {

using Cover = StoryTest;

TEST_F(Cover, SlotPagesWaitForTheSavesToOpenInsteadOfShowingThemEmpty) {
  GameContent bo = record("Bo", 2);
  seed({{0, bo}});
  harness = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.width = 1280, .height = 720});
  // The saves open on an executor of their own here, so the test says when they are open.
  ManualExecutor opening;
  saves = std::make_unique<SaveRepo>(opening, platformFileSystem(), console);
  saves->init(folder.path());
  machine = std::make_unique<GlobalMachine>(*saves);
  stages = std::make_unique<StoryStagesFixture>(*harness, *machine, *saves);
  harness->advance(600);

  tap("Load Game");
  EXPECT_TRUE(harness->shows(CoverSlotList::opening));
  EXPECT_FALSE(harness->shows("This is empty"));
  expectGolden("load_opening.png");

  // The page is told that the saves opened: the slots show in the next frame, with no
  // time gone by for a page that looked again and again.
  opening.runAll();
  harness->settle();
  EXPECT_FALSE(harness->shows(CoverSlotList::opening));
  EXPECT_TRUE(harness->shows("Bo"));
  EXPECT_TRUE(harness->shows("This is empty"));
}

TEST_F(Cover, SavesHeldByAnotherCopyAreNamedNotShownEmptyAndNothingIsWritten) {
  seed({{0, record("Bo", 2)}});
  GameStore otherCopy(folder.path());
  auto held = otherCopy.open();
  ASSERT_TRUE(held);
  start();

  for (const char* page : {"Load Game", "New Game"}) {
    tap(page);
    if (std::string(page) == "New Game") {
      tapNameField();
      harness->type("Ann");
      tap("CONFIRM");
      tap("OK");
      tap("CONFIRM");
    }
    SCOPED_TRACE(page);
    EXPECT_TRUE(harness->shows(CoverSlotList::unavailable));
    EXPECT_TRUE(harness->shows(saves->status().reason));
    EXPECT_FALSE(harness->shows("This is empty"));
    EXPECT_FALSE(harness->shows("Bo"));
    escape();
    if (std::string(page) == "New Game") {
      escape();
      escape();
    }
    EXPECT_TRUE(harness->shows("Load Game"));
  }
  EXPECT_EQ(stage(), GameStage::cover);
  EXPECT_EQ(held->size(), 1U) << "the other copy's saves are as they were";
}

TEST_F(Cover, EscapeAndBackStepBackOnePageAndTheMainMenuStays) {
  start();
  // Walk forward to each page, then go back by Escape; the main menu ignores it.
  escape();
  EXPECT_TRUE(harness->shows("New Game"));

  tap("Load Game");
  escape();
  EXPECT_TRUE(harness->shows("New Game"));

  tap("New Game");
  escape();
  EXPECT_TRUE(harness->shows("New Game"));

  tap("New Game");
  tapNameField();
  harness->type("Ann");
  tap("CONFIRM");
  // Escape answers the open dialog first, like "Cancel".
  escape();
  EXPECT_EQ(harness->ui().dialogCount(), 0U);
  EXPECT_TRUE(harness->shows("input your name"));
  tap("CONFIRM");
  tap("OK");

  tap("CONFIRM");
  EXPECT_TRUE(harness->shows("Select a save position"));
  escape();
  EXPECT_TRUE(harness->shows("just like a real life"));
  escape();
  EXPECT_TRUE(harness->shows("input your name"));
  EXPECT_FALSE(harness->shows("Ann")) << "the name field starts empty again";
  tap("BACK");
  EXPECT_TRUE(harness->shows("New Game"));
  EXPECT_EQ(stage(), GameStage::cover);
  EXPECT_EQ(savedSlots().size(), 0U) << "going back writes nothing";
}

// A dialog's default button takes Enter, as on the desktop, with the focus showing or not:
// the name question that a click opened goes on at Enter as "OK".
TEST_F(Cover, TheNameQuestionOpenedByAClickTakesEnterForOk) {
  start();
  tap("New Game");
  tapNameField();
  harness->type("Ann");
  tap("CONFIRM");
  ASSERT_TRUE(harness->shows("Your name is Ann"));
  harness->press(SDLK_RETURN);
  harness->advance(600);
  EXPECT_EQ(harness->ui().dialogCount(), 0U);
  ASSERT_TRUE(machine->state().gameContent);
  EXPECT_EQ(machine->state().gameContent->name, "Ann");
  EXPECT_TRUE(harness->shows("just like a real life"));
}

TEST_F(Cover, ANameOfSpacesIsKeptAsTyped) {
  start();
  tap("New Game");
  tapNameField();
  harness->type("  ");
  tap("CONFIRM");
  tap("OK");
  ASSERT_TRUE(machine->state().gameContent);
  EXPECT_EQ(machine->state().gameContent->name, "  ");
}

// Names of every script and a very long one stay inside their slot card.
TEST_F(Cover, LongAndForeignNamesStayInsideTheirCards) {
  const std::string longName(300, 'W');
  seed({{0, record("Ἀλέξανδρος 🙂", 12)}, {1, record("山田 太郎", 7)}, {2, record(longName, 1)}});
  start(800, 600);
  tap("Load Game");
  for (const std::string& name : {std::string("Ἀλέξανδρος 🙂"), std::string("山田 太郎"), longName}) {
    SCOPED_TRACE(name.substr(0, 20));
    engine::Rect shown = harness->rectOf(name);
    EXPECT_LE(shown.width, 500.f);
    EXPECT_GE(shown.x, 150.f - 1);
    EXPECT_LE(shown.right(), 650.f + 1);
  }
  tap(longName);
  EXPECT_EQ(machine->state().gameContent->name, longName) << "stored whole";
}

TEST_F(Cover, PagesFitAndReflowAtEveryWindowSize) {
  seed({{1, record("Bo", 2)}});
  struct Case {
    int width, height;
  };
  for (Case size : {Case{1280, 720}, Case{720, 1280}, Case{800, 600}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    start(size.width, size.height);
    auto inside = [&](const char* label) {
      engine::Rect r = harness->rectOf(label);
      EXPECT_GE(r.x, 0) << label;
      EXPECT_GE(r.y, 0) << label;
      EXPECT_LE(r.right(), float(size.width)) << label;
      EXPECT_LE(r.bottom(), float(size.height)) << label;
      return r;
    };
    // The title in the upper half, the menu in the lower.
    EXPECT_LT(inside("Orvanta").bottom(), float(size.height) / 2);
    EXPECT_GT(inside("New Game").y, float(size.height) / 2);
    EXPECT_LT(inside("New Game").bottom(), inside("Load Game").y);

    tap("New Game");
    tapNameField();
    harness->type("Ann");
    tap("CONFIRM");
    tap("OK");
    float simple = inside("Simple").y, real = inside("Real").y, tough = inside("Tough").y;
    EXPECT_LT(simple, real);
    EXPECT_LT(real, tough);
    EXPECT_LT(tough, inside("just like a real life").y);
    EXPECT_LT(inside("just like a real life").bottom(), inside("CONFIRM").y);
    EXPECT_LT(inside("CONFIRM").bottom(), inside("Back").y);

    tap("CONFIRM");
    EXPECT_LT(inside("Select a save position").bottom(), inside("This is empty").y);
    EXPECT_LT(inside("Bo").bottom(), inside("Day 2").y + 1);
    EXPECT_LT(inside("Day 2").bottom(), inside("Back").y);

    // Turned on its side, the same page lays out again centred in the new window.
    harness->resize(size.height, size.width);
    EXPECT_NEAR(harness->rectOf("Bo").center().x, float(size.height) / 2, 2);
    TearDown();
    harness.reset();
  }
}

// The cover shows in the first frame from a copy the build keeps decoded: it must be the
// picture itself, pixel for pixel.
TEST_F(Cover, TheCoverKeptDecodedIsItsJpegPixelForPixel) {
#ifdef _WIN32
  GTEST_SKIP() << "SDL_image reads JPEG with a decoder of its own on Windows; the build decodes it as on Linux";
#endif
  start();
  auto decoded = harness->loop().images().load("assets/images/cover.bmp");
  auto jpeg = harness->loop().images().load("assets/images/cover.jpg");
  ASSERT_TRUE(decoded && jpeg);
  const SDL_Surface* a = decoded.value()->pixels();
  const SDL_Surface* b = jpeg.value()->pixels();
  ASSERT_EQ(a->w, b->w);
  ASSERT_EQ(a->h, b->h);
  for (int y = 0; y < a->h; ++y) {
    ASSERT_EQ(std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                          static_cast<const char*>(b->pixels) + y * b->pitch, std::size_t(a->w) * 4), 0)
        << "row " << y;
  }
}

// The version a player is asked for, small in the main menu's bottom-right corner and
// nowhere else.
TEST_F(Cover, TheMainMenuShowsTheVersionInItsCorner) {
  start();
  const auto version = harness->find("v" ORVANTA_VERSION);
  ASSERT_TRUE(version) << "no v" ORVANTA_VERSION " on the main menu";
  EXPECT_GT(version->x, 1280 - 120);
  EXPECT_GT(version->y, 720 - 40);
  EXPECT_LE(version->x + version->width, 1280);
  EXPECT_LE(version->y + version->height, 720);
  tap("New Game");
  EXPECT_FALSE(harness->shows("v" ORVANTA_VERSION));
}

TEST_F(Cover, PagesMatchTheirPictures) {
  seed({{1, record("Bo", 2)}});
  start();
  expectGolden("cover_main.png");
  tap("New Game");
  tapNameField();
  harness->type("Ann");
  expectGolden("cover_name.png");
  tap("CONFIRM");
  expectGolden("cover_name_dialog.png");
  tap("OK");
  expectGolden("cover_difficulty.png");
  tap("CONFIRM");
  expectGolden("cover_save.png");
  tap("Bo");
  expectGolden("cover_save_dialog.png");
  tap("No");
  tap("Back");
  escape();
  tap("BACK");
  tap("Load Game");
  expectGolden("cover_load.png");
}

}  // namespace
}  // namespace orvanta::testing
