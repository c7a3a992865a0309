/*
 * Drives the global machine through its events and checks three results of each: the state it
 * holds, the states it publishes and the records it saves. Saves go to a recording store in
 * memory, so a test can read back both the slot and the record. A table covers the events that
 * change a loaded record, and further tests cover missing records, missing slots, repeated states,
 * a full day of play and a failing store. The last tests check the events' own text and equality.
 */
#include "core/global_machine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/testing/recording_slots.h"

namespace orvanta {
namespace {

using Counts = OrderedMap<std::int64_t, std::int64_t>;

// A game in slot 1, standing at the tower.
GameContent savedGame() {
  // Everything not set here stays at its new-game default, so the tests can count on day 1, money
  // 5.0 and empty stock.
  GameContent record = GameContent::newGame("Ann");
  record.savePosition = 1;
  record.stage = GameStage::tower;
  return record;
}

// Gives each test a new machine wired to a recording store, with a subscriber that collects the
// published states.
class GlobalMachineTest : public ::testing::Test {
 protected:
  // Puts the machine in `state` (loading its record, then moving to its stage), and
  // forgets the saves and publications made on the way.
  void start(const GlobalState& state) {
    // Quitting first drops the record of an earlier case, so a state without a record can be
    // reached too.
    machine.add(GlobalEvent::quit());
    if (state.gameContent) machine.add(GlobalEvent::loadGame(*state.gameContent));
    // Moving to tower, shop, ending or day also writes that stage into the record. Such a start
    // state therefore only works if its record already names the same stage; a shop state with
    // savedGame(), whose record says tower, would fail the check below.
    machine.add(GlobalEvent::changeStage(state.stage));
    // A failed assertion leaves only this helper; the calling test still runs on.
    ASSERT_EQ(machine.state(), state);
    // Loading and moving may have saved and published already, so both lists are emptied last.
    slots.saves.clear();
    published.clear();
  }

  // The order of these members matters. The machine keeps a reference to the slots, and the
  // subscription's callback writes to the published list, so both must exist first; destruction in
  // reverse order ends the subscription before either goes.
  RecordingSlots slots;
  GlobalMachine machine{slots};
  std::vector<GlobalState> published;
  engine::Subscription subscription =
      machine.subscribe([this](const GlobalState& s) { published.push_back(s); });
};

// One row of the handler table. The change is applied to a separate expected record, which keeps
// the expectation independent of the machine's own code.
struct HandlerCase {
  const char* what;
  GlobalEvent event;
  GameStage stage;                        // the global stage afterwards
  // A plain function pointer accepts only lambdas without captures, so the rows spell out their
  // values instead of using locals.
  void (*change)(GameContent&);           // what happens to the record
  bool saves;
};

// Every handler, from a game in slot 1 whose screen is the field: the stage it leads to,
// the record it leaves and whether it saves that record.
TEST_F(GlobalMachineTest, EveryHandlerWithARecord) {
  // The first good in the catalogue, priced 2.5.
  const Goods shoe = availableGoods()[0];
  // The record's stored stage starts as tower while the screen is the field. Rows that leave the
  // stored stage alone therefore expect tower to remain, even where the global stage changes, as
  // for dayPass or cover.
  const std::vector<HandlerCase> cases{
      {"difficulty", GlobalEvent::difficulty(Difficulty::tough), GameStage::field,
       [](GameContent& r) { r.difficulty = Difficulty::tough; }, false},
      {"changeStage tower", GlobalEvent::changeStage(GameStage::tower), GameStage::tower,
       [](GameContent& r) { r.stage = GameStage::tower; }, true},
      {"changeStage shop", GlobalEvent::changeStage(GameStage::shop), GameStage::shop,
       [](GameContent& r) { r.stage = GameStage::shop; }, true},
      {"changeStage ending", GlobalEvent::changeStage(GameStage::ending), GameStage::ending,
       [](GameContent& r) { r.stage = GameStage::ending; }, true},
      {"changeStage day", GlobalEvent::changeStage(GameStage::day), GameStage::day,
       [](GameContent& r) { r.stage = GameStage::day; }, true},
      {"changeStage cover", GlobalEvent::changeStage(GameStage::cover), GameStage::cover,
       [](GameContent&) {}, false},
      {"changeStage introduction", GlobalEvent::changeStage(GameStage::introduction),
       GameStage::introduction, [](GameContent&) {}, false},
      {"changeStage wallet", GlobalEvent::changeStage(GameStage::wallet), GameStage::wallet,
       [](GameContent&) {}, false},
      {"updateBlock", GlobalEvent::updateBlock({{4, 2}, {1, 0}}), GameStage::field,
       [](GameContent& r) { r.blocks = {{4, 2}, {1, 0}}; }, false},
      {"updateTower", GlobalEvent::updateTower({{0, 2}, {1, 2}, {2, 0}, {3, 0}, {4, 0}}),
       GameStage::field,
       [](GameContent& r) { r.builtTower = {{0, 2}, {1, 2}, {2, 0}, {3, 0}, {4, 0}}; }, true},
      {"addBlock", GlobalEvent::addBlock({{2, 1}}), GameStage::field,
       [](GameContent& r) { r.blocks.set(2, 1); }, false},
      {"dayPass", GlobalEvent::dayPass(), GameStage::day, [](GameContent& r) { r.day = 2; },
       true},
      {"setSavePosition", GlobalEvent::setSavePosition(2), GameStage::introduction,
       [](GameContent& r) { r.savePosition = 2; }, true},
      {"updateMoney", GlobalEvent::updateMoney(7.5), GameStage::field,
       [](GameContent& r) { r.money = 7.5; }, false},
      {"purchase", GlobalEvent::purchase(shoe), GameStage::field,
       [](GameContent& r) {
         r.goods.set(allGoods::Shoe, true);
         // The new game's 5.0 less the shoe's 2.5.
         r.money = 2.5;
       },
       true},
      {"updateHealth", GlobalEvent::updateHealth(0.25), GameStage::field,
       [](GameContent& r) { r.health = 0.25; }, false},
      {"finishTutorial", GlobalEvent::finishTutorial(GameStage::tower), GameStage::field,
       [](GameContent& r) { r.hintShown.set(GameStage::tower, true); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restarting for each row keeps one event's changes and saves out of the next.
    start({GameStage::field, savedGame()});
    machine.add(c.event);

    GameContent expected = savedGame();
    c.change(expected);
    EXPECT_EQ(machine.state(), (GlobalState{c.stage, expected}));
    if (c.saves) {
      ASSERT_EQ(slots.saves.size(), 1u);
      // The slot comes from the expected record, so the setSavePosition row must save to the new
      // slot 2 and not to the old slot 1.
      EXPECT_EQ(slots.saves[0].first, *expected.savePosition);
      EXPECT_EQ(slots.saves[0].second, expected);
    } else {
      // Not saving is checked as strictly as saving, since an extra write would change what a
      // loaded game resumes from.
      EXPECT_TRUE(slots.saves.empty());
    }
  }
}

// The events that need no record, from a game in progress and from the bare cover.
TEST_F(GlobalMachineTest, NameQuitAndLoadGame) {
  // Naming a player replaces the whole record and keeps the stage. Ann's slot goes with her
  // record, so Bob's game has nowhere to be saved until a slot is set.
  start({GameStage::cover, savedGame()});
  machine.add(GlobalEvent::name("Bob"));
  EXPECT_EQ(machine.state(), (GlobalState{GameStage::cover, GameContent::newGame("Bob")}));

  start({GameStage::field, savedGame()});
  machine.add(GlobalEvent::quit());
  // A default state is the cover with no record, which is where quitting must lead.
  EXPECT_EQ(machine.state(), GlobalState{});

  GameContent stored = savedGame();
  // The stage is set to day so that the result can only come from the loaded record, not from the
  // cover the machine stands on.
  stored.stage = GameStage::day;
  stored.day = 4;
  machine.add(GlobalEvent::loadGame(stored));
  EXPECT_EQ(machine.state(), (GlobalState{GameStage::day, stored}));

  machine.add(GlobalEvent::changeStage(GameStage::field));
  // The screen moves to the field while the record still says day, so the stored resume point is
  // untouched.
  EXPECT_EQ(machine.state(), (GlobalState{GameStage::field, stored}));
  EXPECT_TRUE(slots.saves.empty());
}

// No screen sends these without a game; they are dropped rather than inventing a record.
TEST_F(GlobalMachineTest, EventsThatNeedARecordAreDroppedWithoutOne) {
  // The changeStage rows are the four stages that are written into the record. The remaining
  // stages need no record and would move the machine, so they do not belong here.
  const std::vector<GlobalEvent> events{
      GlobalEvent::difficulty(Difficulty::real),
      GlobalEvent::changeStage(GameStage::tower),
      GlobalEvent::changeStage(GameStage::shop),
      GlobalEvent::changeStage(GameStage::ending),
      GlobalEvent::changeStage(GameStage::day),
      GlobalEvent::updateBlock({{0, 1}}),
      GlobalEvent::updateTower({{0, 1}}),
      GlobalEvent::addBlock({{0, 1}}),
      GlobalEvent::dayPass(),
      GlobalEvent::setSavePosition(0),
      GlobalEvent::updateMoney(1),
      GlobalEvent::purchase(availableGoods()[1]),
      GlobalEvent::updateHealth(0.5),
      GlobalEvent::finishTutorial(GameStage::field),
  };
  // The events share one machine, which works because each must leave it in its default state for
  // the next.
  for (const auto& event : events) {
    SCOPED_TRACE(event.toString());
    machine.add(event);
    EXPECT_EQ(machine.state(), GlobalState{});
  }
  // Checked once after the loop: a dropped event must not reach subscribers even as a repeat of
  // the old state.
  EXPECT_TRUE(published.empty());
  EXPECT_TRUE(slots.saves.empty());
}

// The missing slot stops only the write; the move to the tower and the change to the record go
// ahead.
TEST_F(GlobalMachineTest, ARecordWithoutASlotIsNotSaved) {
  start({GameStage::introduction, GameContent::newGame("Ann")});
  machine.add(GlobalEvent::changeStage(GameStage::tower));
  EXPECT_EQ(machine.state().stage, GameStage::tower);
  EXPECT_TRUE(slots.saves.empty());
}

TEST_F(GlobalMachineTest, EqualStatesAreNotPublishedButSavingEventsStillSave) {
  // The tutorial is marked done beforehand, so finishing it again produces an equal state.
  GameContent tutorialDone = savedGame();
  tutorialDone.hintShown.set(GameStage::field, true);
  start({GameStage::field, tutorialDone});
  machine.add(GlobalEvent::finishTutorial(GameStage::field));
  EXPECT_TRUE(published.empty());

  // The first call moves from field to tower and is published. The second yields an equal state
  // and is not, yet both save, which gives one publication and two saves.
  machine.add(GlobalEvent::changeStage(GameStage::tower));
  machine.add(GlobalEvent::changeStage(GameStage::tower));
  EXPECT_EQ(published.size(), 1u);
  EXPECT_EQ(slots.saves.size(), 2u);

  // The same entries handed back in another order are no change either.
  const GameContent& now = *machine.state().gameContent;
  Counts reversed;
  // Walks backwards from end(), stepping before reading because end() itself holds no entry.
  for (auto it = now.blocks.end(); it != now.blocks.begin();) {
    --it;
    reversed.set(it->first, it->second);
  }
  machine.add(GlobalEvent::updateBlock(reversed));
  GameContent reloaded = now;
  // The loaded record already names the tower, where the machine stands, so only the order of the
  // columns differs and nothing is published.
  reloaded.builtTower = {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}};
  machine.add(GlobalEvent::loadGame(reloaded));
  EXPECT_EQ(published.size(), 1u);
}

TEST_F(GlobalMachineTest, AddBlockAddsToTheStockAndAppendsNewKindsInPayloadOrder) {
  GameContent record = savedGame();
  record.blocks = {{0, 1}, {1, 0}, {2, 3}};
  start({GameStage::field, record});
  // Kind 0 goes from 1 to 2 and kind 2 from 3 to 5. Kinds 6 and 5 are not in stock, so they count
  // from 0 and become 1 and 4. Kind 1 is not in the payload and stays at 0.
  machine.add(GlobalEvent::addBlock({{6, 1}, {2, 2}, {5, 4}, {0, 1}}));
  EXPECT_EQ(machine.state().gameContent->blocks, (Counts{{0, 2}, {1, 0}, {2, 5}, {6, 1}, {5, 4}}));
}

TEST_F(GlobalMachineTest, PurchaseChecksNeitherMoneyNorOwnership) {
  start({GameStage::tower, savedGame()});
  const Goods jacket = availableGoods()[1];
  // A jacket costs 5.0, so the first purchase takes the money from 5.0 to 0 and the second to
  // -5.0, although the jacket is already owned. Keeping such purchases out is up to the caller.
  machine.add(GlobalEvent::purchase(jacket));
  machine.add(GlobalEvent::purchase(jacket));
  EXPECT_EQ(machine.state().gameContent->money, -5.0);
  EXPECT_TRUE(machine.state().gameContent->goods.at(allGoods::Jacket));
  EXPECT_EQ(slots.saves.size(), 2u);
}

// A whole day from the new-game cover to the next day, as the screens send it.
TEST_F(GlobalMachineTest, ADayOfPlayReachesTheSaveFile) {
  // The name creates the record and the difficulty changes it, but neither is saved. Choosing a
  // slot makes the first write, which already carries both.
  machine.add(GlobalEvent::name("Ann"));
  machine.add(GlobalEvent::difficulty(Difficulty::simple));
  machine.add(GlobalEvent::setSavePosition(2));
  EXPECT_EQ(machine.state().stage, GameStage::introduction);
  ASSERT_EQ(slots.saves.size(), 1u);
  EXPECT_EQ(slots.saves[0].first, 2);
  // The stored stage is still the new-game default; setSavePosition changes only the slot in the
  // record.
  EXPECT_EQ(slots.saves[0].second.stage, GameStage::introduction);

  machine.add(GlobalEvent::changeStage(GameStage::day));
  machine.add(GlobalEvent::changeStage(GameStage::field));
  EXPECT_EQ(slots.getGame(2)->stage, GameStage::day) << "the field is never stored";

  // These three change the record in memory alone. Moving to the tower then writes them together,
  // so the slot still holds the older values until that step.
  machine.add(GlobalEvent::addBlock({{4, 1}}));
  machine.add(GlobalEvent::updateMoney(6.5));
  machine.add(GlobalEvent::updateHealth(0.8));
  machine.add(GlobalEvent::changeStage(GameStage::tower));
  GameContent afterField = *slots.getGame(2);
  EXPECT_EQ(afterField.stage, GameStage::tower);
  EXPECT_EQ(afterField.blocks.at(4), 1);
  EXPECT_EQ(afterField.money, 6.5);
  EXPECT_EQ(afterField.health, 0.8);

  // Leaving the tower: dayPass first, then the tower machine's write-back.
  machine.add(GlobalEvent::dayPass());
  // The screen shows the day while the slot keeps the tower, because dayPass moves the global
  // stage without touching the stored one.
  EXPECT_EQ(machine.state().stage, GameStage::day);
  EXPECT_EQ(slots.getGame(2)->day, 2);
  EXPECT_EQ(slots.getGame(2)->stage, GameStage::tower) << "resumes at the tower";
  // The order of these two counts: updateBlock does not save, and updateTower does. Swapped, the
  // slot would keep the old stock with one block of kind 4 next to a tower that has already used
  // it.
  machine.add(GlobalEvent::updateBlock({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
  machine.add(GlobalEvent::updateTower({{0, 2}, {1, 2}, {2, 0}, {3, 0}, {4, 0}}));

  GameContent onFile = *slots.getGame(2);
  EXPECT_EQ(onFile, *machine.state().gameContent) << "nothing placed that day is lost";
  EXPECT_EQ(onFile.builtTower, (Counts{{0, 2}, {1, 2}, {2, 0}, {3, 0}, {4, 0}}));
  // Kind 4 was 1 in the slot after the field trip; 0 shows that the later save took the new stock
  // along.
  EXPECT_EQ(onFile.blocks.at(4), 0);

  machine.add(GlobalEvent::quit());
  EXPECT_EQ(machine.state(), GlobalState{});
  // Quitting cleared the record, so the day number and stage checked next can come only from the
  // slot.
  machine.add(GlobalEvent::loadGame(*slots.getGame(2)));
  EXPECT_EQ(machine.state().stage, GameStage::tower);
  EXPECT_EQ(machine.state().gameContent->day, 2);
}

// A store whose first write fails, as a full disk would.
class FailingOnceSlots : public RecordingSlots {
 public:
  void saveGame(int position, GameContent record) override {
    if (!failed_) {
      // Set before the throw, so the next save goes through to the recorder.
      failed_ = true;
      throw std::runtime_error("disk full");
    }
    RecordingSlots::saveGame(position, std::move(record));
  }

 private:
  bool failed_ = false;
};

// The new state is published before the save is tried, so it is in place when the store throws.
// The exception must not come out of add either, or the test would end at that call.
TEST(GlobalMachineErrors, AFailedSaveKeepsItsChangeAndTheGameGoesOn) {
  FailingOnceSlots slots;
  GlobalMachine machine{slots};
  machine.add(GlobalEvent::loadGame(savedGame()));
  machine.add(GlobalEvent::changeStage(GameStage::day));
  EXPECT_EQ(machine.state().stage, GameStage::day);
  // The store throws before it records anything, so the failed attempt leaves no trace.
  EXPECT_TRUE(slots.saves.empty());
  // Going to the field saves nothing, which makes the move to the tower the second attempt and the
  // first to succeed.
  machine.add(GlobalEvent::changeStage(GameStage::field));
  machine.add(GlobalEvent::changeStage(GameStage::tower));
  EXPECT_EQ(machine.state().stage, GameStage::tower);
  ASSERT_EQ(slots.saves.size(), 1u);
  EXPECT_EQ(slots.saves[0].second.stage, GameStage::tower);
}

TEST(GlobalEvent, TextForms) {
  EXPECT_EQ(GlobalEvent::dayPass().toString(), "GlobalEvent.dayPass()");
  EXPECT_EQ(GlobalEvent::quit().toString(), "GlobalEvent.quit()");
  EXPECT_EQ(GlobalEvent::changeStage(GameStage::tower).toString(),
            "GlobalEvent.changeStage(stage: GameStage.tower)");
  EXPECT_EQ(GlobalEvent::name("Ann").toString(), "GlobalEvent.name(name: Ann)");
  EXPECT_EQ(GlobalEvent::difficulty(Difficulty::real).toString(),
            "GlobalEvent.difficulty(difficulty: Difficulty.real)");
  // Entries print in payload order, not sorted by kind.
  EXPECT_EQ(GlobalEvent::addBlock({{2, 1}, {0, 3}}).toString(),
            "GlobalEvent.addBlock(blocks: {2: 1, 0: 3})");
  EXPECT_EQ(GlobalEvent::updateTower({{0, 6}}).toString(),
            "GlobalEvent.updateTower(towerbuilt: {0: 6})");
  EXPECT_EQ(GlobalEvent::setSavePosition(2).toString(), "GlobalEvent.setSavePosition(position: 2)");
  // The integer 5 becomes a double on the way in and prints with its decimal part.
  EXPECT_EQ(GlobalEvent::updateMoney(5).toString(), "GlobalEvent.updateMoney(money: 5.0)");
  EXPECT_EQ(GlobalEvent::updateHealth(0.75).toString(), "GlobalEvent.updateHealth(health: 0.75)");
  EXPECT_EQ(GlobalEvent::finishTutorial(GameStage::field).toString(),
            "GlobalEvent.finishTutorial(stage: GameStage.field)");
  EXPECT_EQ(GlobalEvent::purchase(availableGoods()[3]).toString(),
            "GlobalEvent.purchase(good: Goods(name: Basket, image: basket, description: "
            "Increase you maximum loading, price: 2.0, type: allGoods.Basket))");
}

TEST(GlobalEvent, ValueEquality) {
  EXPECT_EQ(GlobalEvent::dayPass(), GlobalEvent::dayPass());
  EXPECT_NE(GlobalEvent::dayPass(), GlobalEvent::quit());
  EXPECT_EQ(GlobalEvent::changeStage(GameStage::shop), GlobalEvent::changeStage(GameStage::shop));
  // Both carry the same stage, but they are different alternatives of the variant, and that alone
  // makes them unequal.
  EXPECT_NE(GlobalEvent::changeStage(GameStage::shop), GlobalEvent::finishTutorial(GameStage::shop));
  EXPECT_EQ(GlobalEvent::addBlock({{1, 2}, {3, 4}}), GlobalEvent::addBlock({{1, 2}, {3, 4}}));
  EXPECT_EQ(GlobalEvent::addBlock({{1, 2}, {3, 4}}), GlobalEvent::addBlock({{3, 4}, {1, 2}}));
  // The same kinds and the same counts, paired differently: entries are compared as pairs.
  EXPECT_NE(GlobalEvent::addBlock({{1, 2}, {3, 4}}), GlobalEvent::addBlock({{1, 4}, {3, 2}}));
  // Adding to the stock and replacing it share a payload type, so only the alternative tells them
  // apart.
  EXPECT_NE(GlobalEvent::addBlock({{1, 2}}), GlobalEvent::updateBlock({{1, 2}}));
}

}  // namespace
}  // namespace orvanta
