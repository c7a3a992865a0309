// The field screen's overlays, driven through the real page over a running world: the
// tutorial, the refused-pickup notices, the leave question, the bag, the summary and the
// death screen.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "core/testing/recording_slots.h"
#include "engine/testing/harness.h"
#include "field/building_block_component.h"
#include "field/indicator_manager.h"
#include "field/player_component.h"
#include "field/portal_component.h"
#include "field/sizes.h"
#include "field/testing/recording_music.h"
#include "field/testing/roster_member.h"
#include "screens/field/bag_dialog.h"
#include "screens/field/cant_pick_dialog.h"
#include "screens/field/dead_dialog.h"
#include "screens/field/field_game_page.h"
#include "screens/field/field_tutorial_dialog.h"
#include "screens/field/health_bar_widget.h"

namespace orvanta {
namespace {

using Names = std::vector<std::string>;

struct FieldScreens : ::testing::Test {
  RecordingMusic music;  // outlives the field, which stops it as it goes
  RecordingSlots slots;
  GlobalMachine global{slots};
  engine::testing::Harness h{{.width = 1280, .height = 720}};
  GameContent record = [] {
    GameContent r = GameContent::newGame("Ann");
    r.stage = GameStage::field;
    r.savePosition = 1;
    r.hintShown.set(GameStage::field, true);
    return r;
  }();
  FieldGamePage* page = nullptr;

  OrvantaGame& game() { return page->game(); }
  GameMachine& machine() { return page->gameMachine(); }
  const GameContent& saved() { return *global.state().gameContent; }

  void open() {
    global.add(GlobalEvent::loadGame(record));
    page = &h.show<FieldGamePage>(global, record, music);
    h.advance(20);
  }
  // The day's trash lies at random, sometimes right under the player's feet: for a bag the
  // test fills itself, the world stands still and whatever he picked on the way is dropped.
  void emptyHanded() {
    game().pause();
    for (int slot = 0; slot < Bag::slotCount; ++slot) {
      if (machine().state().items.find(slot)) machine().add(GameEvent::drop(slot));
    }
  }
  void pick(const PickableItem& item) { machine().add(GameEvent::pick(item)); }
  // The middle of a bag slot: slots of 368 / 6 in a grid centred across the screen, under
  // the header's 32-high row.
  engine::Point bagSlot(int i) {
    const GameState& player = machine().state();
    engine::Rect header = h.rectOf(bagWeightText(player.weight, player.maxWeight));
    const float side = 368.f / 6, top = header.center().y + 16 + 8;
    return {640 - 184 + side * float(i % 6 + 0.5), top + side * float(i / 6 + 0.5)};
  }
  template <class O>
  O& overlay(const std::string& name) {
    auto* found = dynamic_cast<O*>(page->overlays().find(name));
    if (!found) throw std::logic_error(name + " is not open");
    return *found;
  }
};

TEST_F(FieldScreens, TheTutorialLetsTheWorldRun200MsThenHoldsItUntilOkRecordsTheHint) {
  record.hintShown.set(GameStage::field, false);
  global.add(GlobalEvent::loadGame(record));
  page = &h.show<FieldGamePage>(global, record, music);
  h.advance(190);
  EXPECT_FALSE(game().paused());
  h.advance(20);
  EXPECT_TRUE(game().paused());

  auto& tutorial = overlay<FieldTutorialDialog>("Tutorial");
  for (int page_ = 1; page_ < 4; ++page_) {
    EXPECT_FALSE(h.shows("OK"));
    h.tap("Next");
    EXPECT_EQ(tutorial.page(), page_);
  }
  EXPECT_TRUE(h.shows("Go back to the portal when you finish."));
  EXPECT_FALSE(h.shows("Next"));
  h.tap("OK");
  EXPECT_FALSE(game().paused());
  EXPECT_EQ(game().overlays(), Names{"HealthBar"});
  EXPECT_TRUE(saved().hintShown.valueOr(GameStage::field, false));
}

// A player on the keyboard mashes Space through the tutorial: the presses after its last
// page are the running game's, not the bag button's beneath, and the arrows walk at once.
TEST_F(FieldScreens, SpaceMashedThroughTheTutorialLeavesTheFieldRunningWithTheBagShut) {
  record.hintShown.set(GameStage::field, false);
  global.add(GlobalEvent::loadGame(record));
  page = &h.show<FieldGamePage>(global, record, music);
  h.advance(20);
  h.press(SDLK_TAB);  // the focus shows, as for a player who came by keyboard
  h.advance(200);
  ASSERT_TRUE(game().paused());
  for (int i = 0; i < FieldTutorialDialog::pageCount; ++i) {
    h.press(SDLK_SPACE);
    h.advance(30);
  }
  EXPECT_TRUE(saved().hintShown.valueOr(GameStage::field, false));
  for (int i = 0; i < 3; ++i) {
    h.press(SDLK_SPACE);
    h.advance(30);
    EXPECT_EQ(game().overlays(), Names{"HealthBar"}) << "Space " << i + 1 << " after the tutorial";
    EXPECT_FALSE(game().paused());
  }

  const double before = machine().state().position.y;
  h.keyDown(SDLK_UP);
  h.advance(300);
  h.keyUp(SDLK_UP);
  EXPECT_LT(machine().state().position.y, before - 30) << "the arrows did not walk the player";
  // Tab brings the focus back to the buttons over the field.
  h.press(SDLK_TAB);
  h.press(SDLK_SPACE);
  EXPECT_EQ(game().overlays(), (Names{"HealthBar", "Bag"}));
}

TEST_F(FieldScreens, RefusalNoticesCloseTwoSecondsAfterTheyFirstOpenedAndMayStandTogether) {
  open();
  const char* overload = "The weight of bag exceed your limit.";
  const char* overitem = "The number of item in your bag reach the maximum";
  // The world opens notices during a frame, which is built at once; settle() stands for that.
  game().addOverlay("Overload");
  h.settle();
  h.advance(1000);
  game().addOverlay("Overload");  // refused again: not prolonged
  game().addOverlay("Overitem");
  h.settle();
  EXPECT_TRUE(h.shows(overload));
  EXPECT_TRUE(h.shows(overitem));
  EXPECT_FALSE(game().paused());
  h.advance(1000);
  EXPECT_FALSE(h.shows(overload));
  EXPECT_TRUE(h.shows(overitem));
  EXPECT_EQ(game().overlays(), (Names{"HealthBar", "Overitem"}));
  h.advance(1000);
  EXPECT_EQ(game().overlays(), Names{"HealthBar"});
  // A later refusal shows its notice afresh.
  game().addOverlay("Overload");
  h.settle();
  h.advance(1990);
  EXPECT_TRUE(h.shows(overload));
  h.advance(20);
  EXPECT_FALSE(h.shows(overload));
}

// Every opening of an overlay is a new one, also when its name was closed and opened
// again before the screen was built anew.
TEST_F(FieldScreens, AnOverlayClosedAndOpenedAgainInOneTurnStartsAfresh) {
  open();
  const char* overload = "The weight of bag exceed your limit.";
  game().addOverlay("Overload");
  h.settle();
  // Refused again in the very turn the notice closes itself: the new notice runs its
  // full two seconds.
  h.loop().timers().after(engine::milliseconds(CantPickDialog::shownForMs), [&] { game().addOverlay("Overload"); });
  h.advance(CantPickDialog::shownForMs + 1990);
  EXPECT_TRUE(h.shows(overload));
  h.advance(20);
  EXPECT_FALSE(h.shows(overload));

  // A player's clock runs on between a tap and the frame after it: "No" lets the world
  // take a step in the same turn. Standing in the gate he is not pushed out of it, so
  // the gate asks again in that step, and the question is a new one that can be answered.
  h.keepClockRunning(engine::milliseconds(1));
  auto& player = rosterMember<PlayerComponent>(game());
  player.moveBy(toVec2(rosterMember<PortalComponent>(game()).position) - toVec2(player.position));
  h.advance(20);
  ASSERT_TRUE(game().hasOverlay("Leave"));
  h.tap("No");
  EXPECT_TRUE(game().hasOverlay("Leave"));
  EXPECT_TRUE(game().paused());
  h.tap("Yes");
  EXPECT_EQ(game().overlays(), (Names{"HealthBar", "Summary"}));
  EXPECT_TRUE(game().paused());
}

TEST_F(FieldScreens, NoResumesTheWorldAndYesOpensTheSummaryOverTheStillWorld) {
  open();
  game().addOverlay("Leave");
  h.advance(20);
  EXPECT_TRUE(game().paused());
  h.tap("No");
  EXPECT_FALSE(game().paused());
  EXPECT_EQ(game().overlays(), Names{"HealthBar"});

  game().addOverlay("Leave");
  h.advance(20);
  h.tap("Yes");
  h.advance(20);
  EXPECT_TRUE(game().paused());
  EXPECT_EQ(game().overlays(), (Names{"HealthBar", "Summary"}));
  EXPECT_TRUE(h.shows("Summary"));
}

// The overlays lie over the whole screen, but a press is theirs only where they show
// something that takes it: the ground around them steers the player.
TEST_F(FieldScreens, TheGroundTakesDragsWhereverTheOverlaysShowNothingThatTakesThem) {
  open();
  // The bag button stands right of the 500-wide bar, level with its middle.
  const engine::Point bagButton{24 + 500 + HealthBarWidget::gap + HealthBarWidget::bagButtonSide / 2,
                                24 + 500 * 100 / 512.f / 2};
  const Vec2 start = machine().state().position;
  h.pointerDown({640, 500});
  h.pointerMove({640, 440});
  h.advance(1000);
  h.pointerUp({640, 440});
  // 195 units a second up, less what a picked piece of trash costs.
  EXPECT_LT(machine().state().position.y, start.y - 150);
  EXPECT_EQ(machine().state().position.x, start.x);

  // Held on the bag button and dragged off it: neither a step nor the bag.
  const Vec2 before = machine().state().position;
  h.pointerDown(bagButton);
  h.pointerMove(bagButton + engine::Point{0, 80});
  h.advance(500);
  h.pointerUp(bagButton + engine::Point{0, 80});
  EXPECT_EQ(machine().state().position, before);
  EXPECT_EQ(game().overlays(), Names{"HealthBar"});

  // A notice at the bottom leaves the bag button free.
  game().addOverlay("Overload");
  h.settle();
  h.tapAt(bagButton);
  EXPECT_EQ(game().overlays(), (Names{"HealthBar", "Overload", "Bag"}));
  // The bag holds the whole screen: a drag beside its panel does not steer.
  h.pointerDown({100, 600});
  h.pointerMove({100, 500});
  EXPECT_EQ(machine().state().speed, (Vec2{0, 0}));
  h.pointerUp({100, 500});
}

TEST_F(FieldScreens, TheBagButtonStopsTheWorldAndTheBagDropsWhatIsSelected) {
  open();
  emptyHanded();
  game().resume();  // for the bag button to stop it
  pick(PickableItem::normal("A coke can.", "can", 2.35, 0.3));
  pick(PickableItem::normal("A glass bottle.", "bottle", 0.7, 0.2));
  // The bag button stands right of the 500-wide bar, level with its middle.
  h.tapAt({24 + 500 + HealthBarWidget::gap + HealthBarWidget::bagButtonSide / 2, 24 + 500 * 100 / 512.f / 2});
  EXPECT_TRUE(game().paused());
  EXPECT_EQ(game().overlays(), (Names{"HealthBar", "Bag"}));
  EXPECT_TRUE(h.shows("Weight: 3/50"));
  EXPECT_TRUE(h.shows("Select an item"));
  EXPECT_TRUE(h.shows("item weight: --"));

  engine::Rect header = h.rectOf("Weight: 3/50");
  auto& bag = overlay<BagDialog>("Bag");
  h.tap("Drop");  // nothing selected: nothing happens
  EXPECT_EQ(machine().state().items.size(), 2u);
  h.tapAt(bagSlot(7));  // empty
  EXPECT_EQ(bag.selectedIndex(), std::nullopt);
  h.tapAt(bagSlot(1));
  EXPECT_EQ(bag.selectedIndex(), 1);
  EXPECT_TRUE(h.shows("A glass bottle."));
  EXPECT_TRUE(h.shows("item weight: 0.7"));

  h.tap("Drop");
  EXPECT_EQ(machine().state().items, (Bag{{0, PickableItem::normal("A coke can.", "can", 2.35, 0.3)}}));
  EXPECT_EQ(bag.selectedIndex(), 1);  // the selection stays on the emptied slot
  EXPECT_TRUE(h.shows("Select an item"));
  EXPECT_TRUE(h.shows("Weight: 2/50"));
  h.tap("Drop");
  EXPECT_EQ(machine().state().items.size(), 1u);

  h.tapAt(bagSlot(0));
  EXPECT_TRUE(h.shows("item weight: 2.35"));
  // The cross closes the bag; the selection goes with it.
  h.tapAt({header.x + 368 - 12, header.center().y});
  EXPECT_FALSE(game().paused());
  EXPECT_EQ(game().overlays(), Names{"HealthBar"});
  game().addOverlay("Bag");
  h.advance(20);
  EXPECT_EQ(overlay<BagDialog>("Bag").selectedIndex(), std::nullopt);
  // Esc closes it as the cross does, and the world goes on.
  h.press(SDLK_ESCAPE);
  EXPECT_EQ(game().overlays(), Names{"HealthBar"});
  EXPECT_FALSE(game().paused()) << "no Paused veil in the bag's place";
}

TEST_F(FieldScreens, ADroppedBlockLiesBesideThePlayerWithAnArrowToIt) {
  open();
  emptyHanded();
  const Vec2 player = machine().state().position;
  pick(PickableItem::building(5, 4));
  game().addOverlay("Bag");
  h.settle();
  h.tapAt(bagSlot(0));
  h.tap("Drop");
  EXPECT_TRUE(machine().state().items.empty());
  EXPECT_EQ(machine().state().weight, 0);

  std::vector<const BuildingBlockComponent*> dropped;
  for (const auto& c : game().provider()->children()) {
    auto* block = dynamic_cast<const BuildingBlockComponent*>(c.get());
    if (block && block->spawnPosition() == player - cVectors().v196()) dropped.push_back(block);
  }
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0]->blockIndex(), 5);
  EXPECT_EQ(game().indicatorManager()->targets().back(), dropped[0]);
}

TEST_F(FieldScreens, OkSettlesTheDayOnceAndGoesToTheShop) {
  record.health = 0.8;
  record.difficulty = Difficulty::simple;
  open();
  emptyHanded();
  pick(PickableItem::building(4, 4));
  pick(PickableItem::normal("A coke can.", "can", 0.7, 0.3));
  pick(PickableItem::building(0, 3));
  pick(PickableItem::building(4, 4));
  game().addOverlay("Summary");
  h.advance(20);
  EXPECT_TRUE(h.shows("building block:"));
  EXPECT_TRUE(h.shows("money earnt: $0.30"));
  EXPECT_TRUE(h.shows("change: $-1.70"));
  EXPECT_TRUE(h.shows("saving: $3.30"));

  h.tap("OK");
  h.tap("OK");  // the page stays until the router rebuilds; a second tap counts nothing
  EXPECT_EQ(saved().blocks.valueOr(4, -1), 2);
  EXPECT_EQ(saved().blocks.valueOr(0, -1), 1);
  EXPECT_EQ(saved().blocks.valueOr(2, -1), 0);
  EXPECT_DOUBLE_EQ(saved().money, 3.3);
  EXPECT_EQ(saved().health, 1.0);
  EXPECT_EQ(global.state().stage, GameStage::shop);
  ASSERT_EQ(slots.saves.size(), 1u);
  EXPECT_EQ(slots.saves[0].first, 1);
  EXPECT_EQ(slots.saves[0].second, saved());
}

TEST_F(FieldScreens, TheSummarysTextsAreSetAsTheGameSetsThemInBothOrientations) {
  open();
  emptyHanded();
  pick(PickableItem::building(4, 4));
  pick(PickableItem::normal("A coke can.", "can", 0.7, 0.3));
  game().addOverlay("Summary");
  h.advance(20);
  struct Expected {
    const char* text;
    float portraitSize, landscapeSize;
    bool portraitBold, landscapeBold;
  };
  const Expected texts[] = {
      {"Summary", 16, 18, true, false},
      {"building block:", 18, 18, false, false},
      {"money earnt: $0.30", 16, 16, false, false},
      {"family expense: $2", 16, 16, false, false},
      {"change: $-1.70", 16, 16, false, false},
      {"saving: $3.30", 16, 16, false, false},
  };
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    if (portrait) h.resize(720, 1280);
    h.settle();
    for (const Expected& e : texts) {
      const engine::TextStyle style = h.styleOf(e.text);
      EXPECT_EQ(style.size, portrait ? e.portraitSize : e.landscapeSize) << e.text;
      EXPECT_EQ(style.bold, portrait ? e.portraitBold : e.landscapeBold) << e.text;
    }
    // The money lines stand 12 apart.
    for (int i = 3; i < 6; ++i) {
      EXPECT_NEAR(h.rectOf(texts[i].text).y - h.rectOf(texts[i - 1].text).bottom(), 12, 0.5) << texts[i].text;
    }
  }
}

TEST_F(FieldScreens, WithoutMoneyForTheFamilyTheGameIsOver) {
  record.money = 1.5;
  open();
  emptyHanded();
  game().addOverlay("Summary");
  h.advance(20);
  EXPECT_TRUE(h.shows("saving: $1.50"));
  EXPECT_TRUE(h.shows("money earnt: $0.00"));
  EXPECT_TRUE(h.shows("You don't have enough money to feed your money"));
  EXPECT_FALSE(h.shows("OK"));
  h.tap("Quit");
  EXPECT_EQ(global.state().stage, GameStage::cover);
  EXPECT_EQ(global.state().gameContent, std::nullopt);
  EXPECT_TRUE(slots.saves.empty());
}

TEST_F(FieldScreens, TheDeathScreenReddensOver1500MsAndOffersQuitAt1800) {
  open();
  game().pause();
  game().addOverlay("Dead");
  h.advance(0);
  auto& dead = overlay<DeadDialog>("Dead");
  EXPECT_FLOAT_EQ(dead.opacity(), 0.1f);
  h.advance(100 + 750);
  EXPECT_NEAR(dead.opacity(), 0.5f, 0.02f);
  h.advance(760);
  EXPECT_FLOAT_EQ(dead.opacity(), 0.9f);
  h.advance(170);
  EXPECT_FALSE(h.shows("You are dead"));
  h.advance(30);
  EXPECT_TRUE(h.shows("You are dead"));
  h.tap("Quit");
  EXPECT_EQ(global.state().stage, GameStage::cover);
  EXPECT_TRUE(slots.saves.empty());
}

}  // namespace
}  // namespace orvanta
