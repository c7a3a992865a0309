// The construction screen as the router shows it: dragging blocks onto the tower,
// turning them, ending the day, the celebration and the victory, the tutorial, and what
// reaches the save file when the page goes.
#include <gtest/gtest.h>

#include <map>

#include "screens/tower/build_tower_page.h"
#include "screens/tower/tower_buttons.h"
#include "shell/testing/stage_test.h"
#include "store/manual_executor.h"

namespace orvanta {
namespace {

using engine::Point;
using Counts = OrderedMap<std::int64_t, std::int64_t>;

// Where a grab lands inside an option's frame, from its top-left corner.
constexpr Point kGrab{10, 10};

class TowerStageTest : public testing::StageTest {
 protected:
  // A game saved in slot 0 at the tower, with `blocks` in stock and the tower at
  // `heights`. The tutorial has been read unless `hinted` is false.
  void openTower(Counts blocks, Counts heights = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, bool hinted = true) {
    GameContent game = GameContent::newGame("Ann");
    game.stage = GameStage::tower;
    game.savePosition = 0;
    game.blocks = std::move(blocks);
    game.builtTower = std::move(heights);
    game.hintShown.set(GameStage::tower, hinted);
    load(game);
    ASSERT_NE(dynamic_cast<BuildTowerPage*>(router->page()), nullptr);
  }

  // Leaves the tower and comes back with `game`: a new page, made from it.
  void revisit(GameContent game) {
    machine().add(GlobalEvent::changeStage(GameStage::day));
    harness.settle();
    game.stage = GameStage::tower;
    load(game);
  }

  BuildTowerPage& page() { return dynamic_cast<BuildTowerPage&>(*router->page()); }
  const TowerState& tower() { return page().towerMachine().state(); }

  // The area as laid out in the 1280 x 720 window: all but the stock column and the
  // ground strip.
  TowerArea area() const {
    return {1280 - BuildTowerPage::stockColumnWidth, 720 - 720.f / 15};
  }
  // The top-left corner of the n-th option offered in the stock column: 100 across with
  // a margin of 8, centred in the column.
  Point option(int n) const {
    return {1280 - BuildTowerPage::stockColumnWidth + (BuildTowerPage::stockColumnWidth - 116) / 2 + 8, 8 + 116.f * static_cast<float>(n)};
  }
  // A pointer that holds an option by kGrab with its picture's left edge over `column`.
  Point over(std::int64_t column, float y = 300) const {
    return {area().left() + (static_cast<float>(column) - 0.5f) * area().cell() + kGrab.x, y};
  }

  // Presses on the n-th option and moves through `points`, without releasing.
  void grab(int n, std::initializer_list<Point> points) {
    const Point start = option(n) + kGrab;
    harness.pointerDown(start);
    harness.pointerMove(start + Point{-20, 0});  // past the slop: the drag begins
    for (Point p : points) harness.pointerMove(p);
    harness.settle();
  }
  void release(Point at) {
    harness.pointerUp(at);
    harness.settle();
  }
  void dragDrop(int n, Point to) {
    grab(n, {to});
    release(to);
  }
  void tap(std::string_view text) {
    harness.tap(text);
    harness.settle();
  }
  std::int64_t stock(std::int64_t kind) {
    const std::int64_t* count = tower().blocks.find(kind);
    return count ? *count : 0;
  }
  Counts heights() { return tower().towerBuilt; }
  // Pixels in a colour of the celebration's stars. Green is left out: the goal outline is
  // green with or without stars.
  int starPixels() {
    const auto shot = harness.screenshot();
    auto colors = page().burst().settings().colors;
    std::erase(colors, engine::colors::green);
    int found = 0;
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        if (std::find(colors.begin(), colors.end(), shot.at(x, y)) != colors.end()) ++found;
      }
    }
    return found;
  }
};

TEST_F(TowerStageTest, ADroppedBlockLandsWhereThePreviewShowedIt) {
  openTower({{4, 2}});
  grab(0, {over(2)});
  EXPECT_EQ(tower().valid, (TowerState::Preview{{2, {0, 1}}, {3, {0, 1}}}));
  EXPECT_TRUE(tower().notvalid.empty());
  release(over(2));
  EXPECT_EQ(heights(), (Counts{{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 0}}));
  EXPECT_EQ(stock(4), 1);
  EXPECT_TRUE(tower().valid.empty()) << "the preview goes with the drop";
}

TEST_F(TowerStageTest, ABlockDraggedInFromTheLeftOfTheTowerGoesToColumnZero) {
  openTower({{4, 1}});
  const Point farLeft{kGrab.x + 20, 300};  // the picture's edge 20 from the window's left
  ASSERT_LT(area().columnAt(20), 0);
  dragDrop(0, farLeft);
  EXPECT_EQ(heights(), (Counts{{0, 2}, {1, 2}, {2, 0}, {3, 0}, {4, 0}}));
}

TEST_F(TowerStageTest, OnlyKindsInStockAreOfferedInTheirOrder) {
  // The record's stock has no entry for the cup (kind 6): it is not offered.
  openTower({{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 1}});
  EXPECT_TRUE(harness.shows(rotateButtonName));
  dragDrop(1, over(0));  // the second option is the upright pair
  EXPECT_EQ(heights().at(0), 2);
  EXPECT_EQ(stock(5), 0);
  dragDrop(1, over(3));  // now nothing is second: no drag starts
  EXPECT_EQ(heights().at(3), 0);
  EXPECT_EQ(stock(2), 1);

  GameContent withCup = record();
  withCup.blocks = {{6, 1}};
  revisit(withCup);
  dragDrop(0, over(1));
  EXPECT_EQ(heights().at(1), 2) << "the cup, once owned, is offered";
  EXPECT_EQ(stock(6), 0);
}

TEST_F(TowerStageTest, WithNoBlocksOnlyTheExitLeadsOn) {
  openTower({});
  grab(0, {over(2)});
  EXPECT_FALSE(harness.ui().dragging());
  release(over(2));
  EXPECT_TRUE(harness.shows(rotateButtonName));

  tap(exitButtonName);
  EXPECT_TRUE(harness.shows("Finish the tower building?"));
  tap("No");
  EXPECT_FALSE(harness.shows("Finish the tower building?"));
  tap(exitButtonName);
  harness.tapAt({20, 700});  // outside the question: like "No"
  harness.settle();
  EXPECT_FALSE(harness.shows("Finish the tower building?"));
  EXPECT_EQ(machine().state().stage, GameStage::tower);

  tap(exitButtonName);
  tap("Yes");
  EXPECT_EQ(machine().state().stage, GameStage::day);
  EXPECT_EQ(record().day, 2);
}

TEST_F(TowerStageTest, ReleasingOutsideTheTowerLeavesNoPreviewAndPlacesNothing) {
  openTower({{4, 1}});
  grab(0, {over(1)});
  ASSERT_FALSE(tower().valid.empty());
  const Point overStock{1200, 400};
  harness.pointerMove(overStock);
  harness.settle();
  EXPECT_TRUE(tower().valid.empty() && tower().notvalid.empty()) << "leaving the tower cancels the preview";
  release(overStock);
  EXPECT_EQ(heights(), (Counts{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(stock(4), 1);
}

TEST_F(TowerStageTest, ABlockWithARedCellIsRefusedWhole) {
  // The square over heights 3 and 0 rests on layer 3: its right half hangs in the air.
  openTower({{4, 1}}, {{0, 3}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  grab(0, {over(0)});
  EXPECT_EQ(tower().valid, (TowerState::Preview{{0, {3, 4}}}));
  EXPECT_EQ(tower().notvalid, (TowerState::Preview{{1, {3, 4}}}));
  release(over(0));
  EXPECT_EQ(heights().at(0), 3);
  EXPECT_EQ(heights().at(1), 0);
  EXPECT_EQ(stock(4), 1);
  EXPECT_TRUE(tower().valid.empty() && tower().notvalid.empty());
}

TEST_F(TowerStageTest, RotateTurnsEveryOfferedBlockAndTheNextDrag) {
  openTower({{2, 1}, {5, 1}});
  // In a 100-wide option the block's cells are a third of 92 across, from (4, 4).
  auto drawn = [this](int n, int cell) {
    const Point at = option(n) + Point{4 + (static_cast<float>(cell % 3) + 0.5f) * 92 / 3, 4 + (static_cast<float>(cell / 3) + 0.5f) * 92 / 3};
    return !(harness.screenshot().at(static_cast<int>(at.x), static_cast<int>(at.y)) == engine::colors::black);
  };
  // The straight three lies on the bottom row, the pair stands in the left column (the
  // count badge covers the bottom-right cell).
  EXPECT_TRUE(drawn(0, 7));
  EXPECT_FALSE(drawn(0, 3));
  EXPECT_TRUE(drawn(1, 3));
  EXPECT_FALSE(drawn(1, 7));

  tap(rotateButtonName);
  EXPECT_EQ(tower().rotation, 1);
  EXPECT_FALSE(drawn(0, 7));
  EXPECT_TRUE(drawn(0, 3));
  EXPECT_FALSE(drawn(1, 3));
  EXPECT_TRUE(drawn(1, 7));

  dragDrop(0, over(4));
  EXPECT_EQ(heights().at(4), 3) << "the three stands upright in the last column";
}

TEST_F(TowerStageTest, FinishingTheTowerCelebratesOnceAndOnlyTheButtonLeavesTheVictory) {
  openTower({{4, 3}}, {{0, 6}, {1, 6}, {2, 6}, {3, 4}, {4, 4}});
  // Dropping on the finished tower before: not finished yet, nothing to celebrate.
  EXPECT_FALSE(page().celebrating());
  dragDrop(0, over(3));
  ASSERT_TRUE(tower().isFinish);
  EXPECT_TRUE(page().celebrating());
  EXPECT_EQ(harness.ui().dialogCount(), 0u);
  harness.advance(500);
  EXPECT_GT(starPixels(), 200) << "stars are in the air over the tower";

  harness.advance(500);
  dragDrop(0, over(0));  // still possible before the victory shows
  EXPECT_EQ(heights().at(0), 8);
  EXPECT_EQ(heights().at(1), 8);
  harness.advance(1000);
  EXPECT_TRUE(harness.shows("Congratulation!"));
  EXPECT_EQ(harness.ui().dialogCount(), 1u);
  harness.advance(1050);
  EXPECT_FALSE(page().burst().emitting()) << "the burst ran its three seconds from the first finish only";
  harness.advance(3000);
  EXPECT_EQ(harness.ui().dialogCount(), 1u) << "no second victory";

  harness.tapAt({20, 20});
  harness.settle();
  EXPECT_TRUE(harness.shows("Congratulation!")) << "a tap outside does not close it";
  EXPECT_EQ(machine().state().stage, GameStage::tower);
  tap("Get your reward");
  EXPECT_EQ(machine().state().stage, GameStage::ending);
  EXPECT_FALSE(harness.shows("Congratulation!"));
  auto saved = savedSlots().at("0");
  EXPECT_EQ(saved.builtTower, (Counts{{0, 8}, {1, 8}, {2, 6}, {3, 6}, {4, 6}}));
  EXPECT_EQ(saved.blocks, (Counts{{4, 1}}));
}

// The window closed before the victory was taken: the game was saved at the tower with
// the tower finished. Loaded again, with nothing in stock, the victory comes all the same.
TEST_F(TowerStageTest, AFinishedTowerFoundOnOpeningIsCelebratedAndItsVictoryCannotBeLost) {
  openTower({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, {{0, 6}, {1, 7}, {2, 6}, {3, 6}, {4, 6}});
  EXPECT_TRUE(tower().isFinish);
  EXPECT_TRUE(page().celebrating());
  harness.advance(1000);
  tap(exitButtonName);  // no way out but the victory
  EXPECT_EQ(harness.ui().dialogCount(), 0u);
  harness.advance(1000);
  EXPECT_TRUE(harness.shows("Congratulation!"));
  EXPECT_FALSE(harness.shows("Finish the tower building?"));
  tap("Get your reward");
  EXPECT_EQ(machine().state().stage, GameStage::ending);
  EXPECT_EQ(savedSlots().at("0").builtTower, (Counts{{0, 6}, {1, 7}, {2, 6}, {3, 6}, {4, 6}}));
}

TEST_F(TowerStageTest, TheSaveAfterTheDayHoldsTheBlocksPlaced) {
  openTower({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 2}, {5, 0}});
  dragDrop(0, over(1));
  tap(exitButtonName);
  tap("Yes");
  auto saved = savedSlots().at("0");
  EXPECT_EQ(saved.day, 2);
  EXPECT_EQ(saved.builtTower, (Counts{{0, 0}, {1, 2}, {2, 2}, {3, 0}, {4, 0}}));
  EXPECT_EQ(saved.blocks.at(4), 1);
  EXPECT_EQ(record().builtTower, saved.builtTower) << "the tower went back to the record too";
}

TEST_F(TowerStageTest, AWindowClosedAsTheDayEndsStillSavesTheTower) {
  openTower({{4, 2}});
  dragDrop(0, over(1));
  tap(exitButtonName);
  const Point yes = harness.rectOf("Yes").center();
  harness.pointerDown(yes);
  harness.closeWindow({engine::PointerEvent{engine::PointerPhase::up, yes.x, yes.y}});
  const GameContent saved = slotsInFile().at("0");
  EXPECT_EQ(saved.day, 2);
  EXPECT_EQ(saved.builtTower, (Counts{{0, 0}, {1, 2}, {2, 2}, {3, 0}, {4, 0}}));
  EXPECT_EQ(saved.blocks.at(4), 1);
}

TEST_F(TowerStageTest, TheTutorialShowsUntilItsLastPageIsRead) {
  openTower({{0, 1}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, false);
  harness.advance(150);
  EXPECT_EQ(harness.ui().dialogCount(), 0u) << "it waits 200 ms";
  harness.advance(100);
  EXPECT_TRUE(harness.shows("It is time to build the tower by the blocks you collected."));
  harness.tapAt({20, 700});  // dismissed: nothing recorded
  harness.settle();
  EXPECT_EQ(harness.ui().dialogCount(), 0u);
  EXPECT_FALSE(record().hintShown.at(GameStage::tower));

  // The next visit shows it again; read to the end, it is recorded.
  revisit(record());
  harness.advance(250);
  const char* pages[] = {"tower_tutorial_0.png", "tower_tutorial_1.png", "tower_tutorial_2.png", "tower_tutorial_3.png"};
  for (int page = 0; page < 4; ++page) {
    harness.advance(100);
    expectGolden("tower", pages[page]);
    if (page < 3) tap("Next");
  }
  EXPECT_TRUE(harness.shows("Press the rotate button to rotate the orientation of the block."));
  tap("OK");
  EXPECT_EQ(harness.ui().dialogCount(), 0u);
  EXPECT_TRUE(record().hintShown.at(GameStage::tower));
}

TEST_F(TowerStageTest, LooksInBothOrientationsWithAGreenAndRedPreview) {
  openTower({{0, 2}, {2, 1}, {4, 3}, {5, 4}}, {{0, 3}, {1, 0}, {2, 1}, {3, 1}, {4, 0}});
  grab(2, {over(0)});  // the square, half of it hanging
  expectGolden("tower", "tower_landscape.png");
  release({1200, 700});

  harness.resize(600, 900);
  harness.settle();
  // Portrait: the stock is a row under the ground strip; the square is the third option.
  const float s = 900;
  const float areaHeight = s - s / 15 - BuildTowerPage::stockRowHeight;
  const TowerArea portrait{600, areaHeight};
  const Point square{8 + 116 * 2 + kGrab.x, areaHeight + s / 15 + (BuildTowerPage::stockRowHeight - 116) / 2 + 8 + kGrab.y};
  harness.pointerDown(square);
  harness.pointerMove(square + Point{0, -20});
  const Point to{portrait.left() - 0.5f * portrait.cell() + kGrab.x, 300};
  harness.pointerMove(to);
  harness.settle();
  EXPECT_FALSE(tower().notvalid.empty());
  expectGolden("tower", "tower_portrait.png");
  release(to);
}

// A save file written before the game starts, its tower short of the last column and
// holding one the game does not have.
class TowerFromOddSaveTest : public TowerStageTest {
 protected:
  void SetUp() override {
    GameContent game = GameContent::newGame("Ann");
    game.stage = GameStage::tower;
    game.savePosition = 0;
    game.hintShown.set(GameStage::tower, true);
    game.blocks = {{5, 1}};  // the upright pair: one column wide
    game.builtTower = {{0, 2}, {1, 0}, {2, 0}, {3, 1}, {7, 3}};
    {
      ManualExecutor writer;
      std::ostringstream writerConsole;
      SaveRepo earlier(writer, platformFileSystem(), writerConsole);
      earlier.init(folder.path());
      earlier.saveGame(0, game);
      writer.runAll();
    }
    TowerStageTest::SetUp();
  }
};

TEST_F(TowerFromOddSaveTest, IsReadAsFiveColumnsAndTakesABlockOnTheFifth) {
  ASSERT_EQ(saves.status().availability, SaveRepo::Availability::ready) << saves.status().reason;
  load(*saves.getGame(0));
  EXPECT_EQ(heights(), (Counts{{0, 2}, {1, 0}, {2, 0}, {3, 1}, {4, 0}}));
  EXPECT_EQ(console.str(), "Saved tower {0: 2, 1: 0, 2: 0, 3: 1, 7: 3} read as {0: 2, 1: 0, 2: 0, 3: 1, 4: 0}.\n");
  dragDrop(0, over(4));
  EXPECT_EQ(heights().at(4), 2);
  EXPECT_EQ(stock(5), 0);
}

TEST_F(TowerStageTest, TheVictoryDialogLooks) {
  openTower({{4, 1}}, {{0, 6}, {1, 6}, {2, 6}, {3, 4}, {4, 4}});
  dragDrop(0, over(3));
  harness.advance(6000);  // the dialog up, the stars gone
  ASSERT_FALSE(page().celebrating());
  expectGolden("tower", "victory.png");
}

}  // namespace
}  // namespace orvanta
