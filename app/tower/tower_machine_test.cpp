/*
 * Drives a TowerMachine over a GlobalMachine with recording slots and checks previews, drops,
 * finishing and the hand-back through the machine's state. build() loads a game record, then makes
 * the machine from it; a test then turns the blocks, sends updatePosition to work out a preview,
 * and accept to drop it. The order matters: a turn leaves a standing preview alone, and accept
 * works on the preview already in the state. The last two tests need no game.
 */
#include "tower/tower_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/testing/recording_slots.h"

namespace orvanta {
namespace {

using Counts = OrderedMap<std::int64_t, std::int64_t>;
using Preview = TowerState::Preview;

// Unscoped, so a name converts by itself to the std::int64_t that events, stock keys and table
// rows take; 7 is the first number past the catalogue.
enum Kind : std::int64_t { corner = 0, tee = 1, straight = 2, ell = 3, square = 4, pair = 5, cup = 6 };

// Numbers the columns by their place in the list, so a short list makes a tower with columns
// missing: {0, 0, 0} has no column 3 or 4, rather than columns of height 0.
Counts heights(std::vector<std::int64_t> columns) {
  Counts tower;
  for (std::size_t c = 0; c < columns.size(); ++c) tower.set(static_cast<std::int64_t>(c), columns[c]);
  return tower;
}

// A tower machine over a game whose tower has the given heights and which owns two
// blocks of every kind.
class TowerMachineTest : public ::testing::Test {
 protected:
  void build(Counts tower, Counts stock = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}) {
    GameContent record = GameContent::newGame("Ann");
    record.savePosition = 0;
    record.stage = GameStage::tower;
    record.builtTower = std::move(tower);
    record.blocks = std::move(stock);
    // The record must be in place first, since the TowerMachine constructor throws without one.
    global.add(GlobalEvent::loadGame(record));
    machine = std::make_unique<TowerMachine>(global);
    subscription = machine->subscribe([this](const TowerState& s) { published.push_back(s); });
  }
  void turn(int times) {
    for (int i = 0; i < times; ++i) machine->add(TowerEvent::rotate());
  }
  const TowerState& state() const { return machine->state(); }

  // Members are destroyed in reverse order: the subscription goes before the list its callback
  // writes to, and the machine before the global machine it refers to.
  RecordingSlots slots;
  GlobalMachine global{slots};
  std::unique_ptr<TowerMachine> machine;
  std::vector<TowerState> published;
  engine::Subscription subscription;
};

TEST_F(TowerMachineTest, StartsFromTheRecord) {
  build(heights({1, 2, 3, 4, 5}), {{4, 1}});
  EXPECT_EQ(state(), (TowerState{0, heights({1, 2, 3, 4, 5}), {{4, 1}}, {}, {}, false}));
}

TEST_F(TowerMachineTest, NeedsAGameRecord) {
  // build() is not called, so the global machine holds no game. The braces matter:
  // TowerMachine(global) as a statement would declare a new variable called global.
  EXPECT_THROW(TowerMachine{global}, std::logic_error);
}

struct PlacementCase {
  const char* what;
  std::vector<std::int64_t> tower;
  std::int64_t index;
  int rotation;
  std::int64_t column;
  Preview valid;
  Preview notvalid;
};

// Where a dragged block comes to rest and which of its cells are held up.
TEST_F(TowerMachineTest, Preview) {
  // The square over heights 3 and 0 stops on column 0 at layer 3; layers 3 and 4 are held up
  // there, but in column 1 layers 0 to 2 below them are empty. Clamping goes by the width as
  // turned: a square gets no further right than column 3, a lying straight than 2, a standing one
  // reaches 4.
  const std::vector<PlacementCase> cases{
      {"square on flat ground", {0, 0, 0, 0, 0}, square, 0, 0, {{0, {0, 1}}, {1, {0, 1}}}, {}},
      {"corner turned once hangs its left cell over an empty layer", {0, 0, 0, 0, 0}, corner, 1, 0,
       {{1, {0, 1}}}, {{0, {1}}}},
      {"corner turned once on a step fits", {1, 0, 0, 0, 0}, corner, 1, 0,
       {{0, {1}}, {1, {0, 1}}}, {}},
      {"square over heights 3 and 0 hangs in its second column", {3, 0, 0, 0, 0}, square, 0, 0,
       {{0, {3, 4}}}, {{1, {3, 4}}}},
      {"T rests on the middle column and hangs at both sides", {0, 1, 0, 0, 0}, tee, 0, 0,
       {{1, {1, 2}}}, {{0, {1}}, {2, {1}}}},
      {"lying straight three clamped at the right edge", {0, 0, 0, 0, 0}, straight, 0, 4,
       {{2, {0}}, {3, {0}}, {4, {0}}}, {}},
      {"lying straight three clamped at the left edge", {0, 0, 0, 0, 0}, straight, 0, -2,
       {{0, {0}}, {1, {0}}, {2, {0}}}, {}},
      {"standing straight three keeps the last column", {0, 0, 0, 0, 2}, straight, 1, 4,
       {{4, {2, 3, 4}}}, {}},
      {"square far to the right", {0, 0, 0, 0, 0}, square, 0, 1000, {{3, {0, 1}}, {4, {0, 1}}}, {}},
      {"cup turned once has a hole in its left column", {0, 0, 0, 0, 0}, cup, 1, 1,
       {{1, {0}}, {2, {0, 1, 2}}}, {{1, {2}}}},
      {"cup upright on uneven ground", {2, 0, 1, 0, 0}, cup, 0, 0,
       {{0, {2, 3}}}, {{1, {2}}, {2, {2, 3}}}},
      {"tower above the screen has no upper limit", {12, 12, 0, 0, 0}, pair, 0, 0,
       {{0, {12, 13}}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    build(heights(c.tower));
    // Turns come before the drag, because the preview is worked out with the rotation of that
    // moment and a later turn would not redo it.
    turn(c.rotation);
    machine->add(TowerEvent::updatePosition(c.column, c.index));
    EXPECT_EQ(state().valid, c.valid);
    EXPECT_EQ(state().notvalid, c.notvalid);
    EXPECT_EQ(state().towerBuilt, heights(c.tower));
  }
}

TEST_F(TowerMachineTest, AcceptPlacesAWhollyHeldUpBlock) {
  build(heights({0, 0, 0, 0, 0}));
  machine->add(TowerEvent::updatePosition(0, square));
  published.clear();
  machine->add(TowerEvent::accept(square));

  ASSERT_EQ(published.size(), 2u) << "placed with its preview, then the preview cleared";
  EXPECT_EQ(published[0].valid, (Preview{{0, {0, 1}}, {1, {0, 1}}}));
  EXPECT_EQ(published[0].towerBuilt, heights({2, 2, 0, 0, 0}));
  EXPECT_EQ(state(), (TowerState{0, heights({2, 2, 0, 0, 0}),
                                 {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 1}, {5, 2}, {6, 2}}, {}, {},
                                 false}));
}

TEST_F(TowerMachineTest, AcceptRefusesABlockWithAnyHangingCell) {
  build(heights({0, 0, 0, 0, 0}));
  turn(1);
  machine->add(TowerEvent::updatePosition(0, corner));
  const TowerState before = state();
  machine->add(TowerEvent::accept(corner));
  // One hanging cell, column 0 layer 1, refuses the other two as well; only the preview goes,
  // while rotation, tower and stock stay.
  TowerState expected = before;
  expected.valid.clear();
  expected.notvalid.clear();
  EXPECT_EQ(state(), expected);
}

// Turned once or three times the cup leaves a gap inside one of its own columns, so no
// ground makes it placeable.
TEST_F(TowerMachineTest, SidewaysCupIsNeverPlaceable) {
  const std::vector<std::vector<std::int64_t>> towers{
      {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {3, 3, 3, 3, 3}, {0, 2, 1, 0, 4}};
  for (int rotation : {1, 3}) {
    for (const auto& tower : towers) {
      for (std::int64_t column = 0; column < 5; ++column) {
        // A new machine for each of the 50 placements, so nothing from one reaches the next.
        build(heights(tower));
        turn(rotation);
        machine->add(TowerEvent::updatePosition(column, cup));
        EXPECT_FALSE(state().notvalid.empty()) << "rotation " << rotation << ", column " << column;
        machine->add(TowerEvent::accept(cup));
        EXPECT_EQ(state().towerBuilt, heights(tower));
        EXPECT_EQ(state().blocks.at(cup), 2);
      }
    }
  }
}

TEST_F(TowerMachineTest, FinishIsWorkedOutOnDropsOnly) {
  build(heights({6, 6, 6, 6, 6}));
  // The flag in the state still has its starting value, while isFinish() on the machine looks at
  // the columns themselves.
  EXPECT_FALSE(state().isFinish) << "a complete stored tower waits for the next drop";
  EXPECT_TRUE(machine->isFinish());
  machine->add(TowerEvent::accept(square));  // nothing previewed
  EXPECT_TRUE(state().isFinish);

  // Each square adds two layers to columns 3 and 4: 2 to 4, still short, then 4 to 6. The second
  // needs a fresh updatePosition, since accept clears the preview, and uses up the default stock
  // of two.
  build(heights({6, 6, 6, 2, 2}));
  machine->add(TowerEvent::updatePosition(3, square));
  machine->add(TowerEvent::accept(square));
  EXPECT_FALSE(state().isFinish);
  machine->add(TowerEvent::updatePosition(3, square));
  machine->add(TowerEvent::accept(square));
  EXPECT_EQ(state().towerBuilt, heights({6, 6, 6, 6, 6}));
  EXPECT_TRUE(state().isFinish);
}

// Finished means every column at six layers or more: one layer short anywhere is not.
TEST_F(TowerMachineTest, FinishNeedsEveryColumnAtTheGoal) {
  const struct {
    std::vector<std::int64_t> columns;
    bool finished;
  } cases[] = {
      {{5, 5, 5, 5, 5}, false},
      {{5, 6, 6, 6, 6}, false},
      {{6, 6, 6, 6, 5}, false},
      {{6, 6, 6, 6, 6}, true},
      {{11, 7, 6, 9, 6}, true},
  };
  for (const auto& c : cases) {
    build(heights(c.columns));
    EXPECT_EQ(machine->isFinish(), c.finished) << ::testing::PrintToString(c.columns);
    machine->add(TowerEvent::accept(square));  // a drop works it out
    EXPECT_EQ(state().isFinish, c.finished) << ::testing::PrintToString(c.columns);
  }
}

TEST_F(TowerMachineTest, RotateWrapsAndKeepsThePreview) {
  build(heights({0, 0, 0, 0, 0}));
  machine->add(TowerEvent::updatePosition(0, corner));
  const Preview preview = state().valid;
  // Three turns give 3 and a fourth wraps to 0. The preview stays as worked out for the unturned
  // corner until another event replaces or clears it.
  turn(3);
  EXPECT_EQ(state().rotation, 3);
  EXPECT_EQ(state().valid, preview);
  turn(1);
  EXPECT_EQ(state().rotation, 0);
  machine->add(TowerEvent::cancel());
  EXPECT_TRUE(state().valid.empty());
  EXPECT_TRUE(state().notvalid.empty());
}

// Events the screen should never send leave everything as it was.
TEST_F(TowerMachineTest, EventsThatCannotApplyChangeNothing) {
  struct Case {
    const char* what;
    Counts tower;
    Counts stock;
    std::vector<TowerEvent> events;
  };
  const Counts flat = heights({0, 0, 0, 0, 0});
  const std::vector<Case> cases{
      {"unknown kind", flat, {{4, 2}}, {TowerEvent::updatePosition(0, 7)}},
      {"negative kind", flat, {{4, 2}}, {TowerEvent::updatePosition(0, -1)}},
      {"tower without the columns the block covers", heights({0, 0, 0}), {{4, 2}},
       {TowerEvent::updatePosition(3, square)}},
      {"drop of a kind the stock does not list", flat, {{4, 2}},
       {TowerEvent::updatePosition(0, corner), TowerEvent::accept(corner)}},
      {"drop of an unknown kind", flat, {{4, 2}, {9, 1}},
       {TowerEvent::updatePosition(0, square), TowerEvent::accept(9)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    build(c.tower, c.stock);
    // The last event is the one under test; what comes before sets up a preview.
    for (std::size_t i = 0; i + 1 < c.events.size(); ++i) machine->add(c.events[i]);
    // Copied after the set-up events, so that the whole state, preview included, can be compared.
    // The drop of kind 9 fails although the stock lists it: being owned does not put a kind in the
    // catalogue.
    const TowerState before = state();
    machine->add(c.events.back());
    EXPECT_EQ(state(), before);
  }
}

// A kind listed with count 0 differs from one not listed at all: both are refused, but here the
// preview is cleared, whereas the unlisted kind above leaves it standing.
TEST_F(TowerMachineTest, ABlockTheStockHasNoneOfIsNotPlaced) {
  build(heights({0, 0, 0, 0, 0}), {{4, 0}});
  machine->add(TowerEvent::updatePosition(0, square));
  machine->add(TowerEvent::accept(square));
  EXPECT_EQ(state().towerBuilt, heights({0, 0, 0, 0, 0}));
  EXPECT_EQ(state().blocks, (Counts{{4, 0}}));
  EXPECT_TRUE(state().valid.empty());
}

TEST_F(TowerMachineTest, CloseHandsTheTowerBackAndSavesIt) {
  build(heights({0, 0, 0, 0, 0}));
  machine->add(TowerEvent::updatePosition(0, square));
  machine->add(TowerEvent::accept(square));
  // The day moves on while the tower machine is open; day 2 at the end shows that close() writes
  // blocks and tower into the current record rather than putting back the one it started from.
  global.add(GlobalEvent::dayPass());
  slots.saves.clear();

  machine->close();
  // Ignored after close: columns 2 and 3 stay at 0 and the stock at 1, and the second close saves
  // nothing more.
  machine->add(TowerEvent::updatePosition(2, square));
  machine->add(TowerEvent::accept(square));
  machine->close();

  const GameContent& record = *global.state().gameContent;
  EXPECT_EQ(record.builtTower, heights({2, 2, 0, 0, 0}));
  EXPECT_EQ(record.blocks.at(square), 1);
  EXPECT_EQ(record.day, 2);
  ASSERT_EQ(slots.saves.size(), 1u) << "handed back once, saved with the tower";
  EXPECT_EQ(slots.saves[0].second, record);
}

TEST(TowerMachine, IsConsecutive) {
  struct Case {
    std::vector<std::int64_t> layers;
    std::optional<std::int64_t> result;
  };
  // {3} gives 2, the layer right under the first, not 0, the lowest empty one; {0, 1, 2, 5, 7}
  // gives 3, the first gap only.
  const std::vector<Case> cases{
      {{}, std::nullopt},    {{0}, std::nullopt}, {{0, 1, 2}, std::nullopt},
      {{1, 2}, 0},           {{3}, 2},            {{0, 2}, 1},
      {{0, 1, 3, 4}, 2},     {{0, 1, 2, 5, 7}, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TowerMachine::isConsecutive(c.layers), c.result) << ::testing::PrintToString(c.layers);
  }
}

TEST(TowerEvent, TextFormsAndEquality) {
  EXPECT_EQ(TowerEvent::updatePosition(-1, 4).toString(),
            "TowerEvent.updatePosition(column: -1, index: 4)");
  EXPECT_EQ(TowerEvent::rotate().toString(), "TowerEvent.rotate()");
  EXPECT_EQ(TowerEvent::accept(2).toString(), "TowerEvent.accept(index: 2)");
  EXPECT_EQ(TowerEvent::cancel().toString(), "TowerEvent.cancel()");
  EXPECT_EQ(TowerEvent::accept(2), TowerEvent::accept(2));
  EXPECT_NE(TowerEvent::accept(2), TowerEvent::accept(3));
  EXPECT_NE(TowerEvent::rotate(), TowerEvent::cancel());
}

}  // namespace
}  // namespace orvanta
