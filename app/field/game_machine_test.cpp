/*
 * Checks the rules of a field day by feeding events to a real GameMachine and reading its state,
 * or the sequence of states it published, afterwards. The machine cases start from a fresh record
 * on a fixed 1280 × 720 screen. The others check the starting state, the text forms and bag
 * equality without sending any event.
 */
#include "field/game_machine.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvanta {
namespace {

const Vec2 screen{1280, 720};

// Only switches the listed goods on; the Basket's higher load limit is applied later, by the
// GameMachine constructor.
GameState startWith(std::initializer_list<allGoods> owned) {
  GameContent record = GameContent::newGame("Ann");
  for (allGoods good : owned) record.goods.set(good, true);
  return GameState::initial(record, screen);
}

PickableItem trash(double weight) { return PickableItem::normal("A mouldy wood", "wood", weight, 0.4); }

// Records every state the machine publishes.
struct Watched {
  GameMachine machine;
  std::vector<GameState> seen;
  // Must stay the last member: it needs the machine to subscribe to and seen to write to, and is
  // destroyed before both. A state emitted inside the machine's constructor, as with the Basket,
  // comes too early to be recorded.
  engine::Subscription subscription =
      machine.subscribe([this](const GameState& s) { seen.push_back(s); });

  explicit Watched(GameState initial) : machine(std::move(initial)) {}
};

TEST(InitialGameState, ComesFromTheRecordAndTheScreen) {
  GameContent record = GameContent::newGame("Ann");
  record.health = 0.6;
  record.difficulty = Difficulty::tough;
  record.goods.set(allGoods::Shoe, true);

  GameState s = GameState::initial(record, screen);
  EXPECT_EQ(s.position, (Vec2{1575, 2900}));  // t = 90: (17.5 t, 35 t - 250)
  EXPECT_EQ(s.speed, Vec2{});
  EXPECT_EQ(s.health, 0.6);
  EXPECT_EQ(s.difficulty, Difficulty::tough);
  EXPECT_EQ(s.goods, record.goods);
  EXPECT_TRUE(s.items.empty());
  EXPECT_EQ(s.weight, 0);
  EXPECT_EQ(s.maxWeight, 50);

  // A record without a difficulty plays as real; a portrait screen has the same tile size.
  EXPECT_EQ(GameState::initial(GameContent::newGame("Bo"), {720, 1280}).difficulty, Difficulty::real);
  EXPECT_EQ(GameState::initial(GameContent::newGame("Bo"), {720, 1280}).position, (Vec2{1575, 2900}));
}

TEST(GameMachine, TheBasketRaisesTheLoadLimitFromTheStart) {
  EXPECT_EQ(GameMachine(startWith({})).state().maxWeight, 50);
  EXPECT_EQ(GameMachine(startWith({allGoods::Jacket, allGoods::Shoe})).state().maxWeight, 50);
  EXPECT_EQ(GameMachine(startWith({allGoods::Basket})).state().maxWeight, 70);
}

TEST(GameMachine, OnlyTheJacketSoftensDamage) {
  struct Case {
    std::initializer_list<allGoods> owned;
    double healthAfter;
  };
  // Without the Jacket 1 - 0.05 = 0.95 is left; with it 0.7 × 0.05 = 0.035 goes through, leaving
  // 0.965. The Basket must change neither.
  const Case cases[] = {
      {{}, 0.95},
      {{allGoods::Basket}, 0.95},
      {{allGoods::Jacket}, 0.965},
      {{allGoods::Jacket, allGoods::Basket}, 0.965},
  };
  for (const auto& c : cases) {
    GameMachine m(startWith(c.owned));
    m.add(GameEvent::damage(0.05));
    EXPECT_DOUBLE_EQ(m.state().health, c.healthAfter) << m.state().goods.size();
  }
  // Health has no floor in the machine: the death watch decides what below zero means.
  GameMachine m(startWith({}));
  m.add(GameEvent::damage(1.5));
  EXPECT_DOUBLE_EQ(m.state().health, -0.5);
}

TEST(GameMachine, ShouldPickRefusesAFullBagFirstThenTooMuchWeight) {
  GameMachine m(startWith({}));
  // 29 items of weight 1 leave one free slot and 21 units of load, so both limits are within
  // reach.
  for (int i = 0; i < 29; ++i) m.add(GameEvent::pick(trash(1)));
  ASSERT_EQ(m.state().weight, 29);

  EXPECT_EQ(m.shouldPick(trash(21)), std::nullopt);  // reaches 50 exactly
  EXPECT_EQ(m.shouldPick(trash(21.5)), "Overload");
  EXPECT_EQ(m.shouldPick(PickableItem::building(6, 5)), std::nullopt);

  // The thirtieth item takes the last slot. From here even a weightless item is refused, and one
  // that is also too heavy still reports the slots, because they are checked first.
  m.add(GameEvent::pick(trash(1)));
  EXPECT_EQ(m.shouldPick(trash(0)), "Overitem");
  EXPECT_EQ(m.shouldPick(trash(100)), "Overitem");
}

TEST(GameMachine, PickFillsTheLowestFreeSlotAndDropGivesTheWeightBack) {
  GameMachine m(startWith({}));
  for (int i = 0; i < 6; ++i) m.add(GameEvent::pick(trash(1)));
  m.add(GameEvent::drop(3));
  EXPECT_EQ(m.state().items.find(3), nullptr);
  EXPECT_DOUBLE_EQ(m.state().weight, 5);

  const PickableItem block = PickableItem::building(5, 2);
  // Slot 3 is the lowest gap, so the block goes there and not into slot 6; the load becomes 5 + 2
  // = 7.
  m.add(GameEvent::pick(block));
  ASSERT_NE(m.state().items.find(3), nullptr);
  EXPECT_EQ(*m.state().items.find(3), block);
  EXPECT_DOUBLE_EQ(m.state().weight, 7);
  // The bag still lists items in the order they entered it.
  std::vector<int> order;
  // Iteration follows the order of entry, not the slot number, so the refilled slot 3 comes after
  // 5.
  for (const auto& [slot, item] : m.state().items) order.push_back(slot);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 4, 5, 3}));

  m.add(GameEvent::drop(3));
  EXPECT_DOUBLE_EQ(m.state().weight, 5);
  EXPECT_EQ(m.state().items.size(), 5u);
}

TEST(GameMachine, PublishesNothingWhenNothingChanges) {
  Watched w(startWith({}));
  const Vec2 start = w.machine.state().position;

  // The first two events reach emit with a state equal to the current one, while the drop returns
  // before it. Neither path may notify subscribers.
  w.machine.add(GameEvent::setPosition(start));
  w.machine.add(GameEvent::move({0, 0}));
  w.machine.add(GameEvent::drop(7));  // an empty slot
  EXPECT_TRUE(w.seen.empty());

  // The repeated move yields an equal state and is not published, so three events leave two
  // states; the second still carries the speed set by the first.
  w.machine.add(GameEvent::move({1, 0}));
  w.machine.add(GameEvent::move({1, 0}));
  w.machine.add(GameEvent::setPosition({10, 20}));
  ASSERT_EQ(w.seen.size(), 2u);
  EXPECT_EQ(w.seen[1].speed, (Vec2{1, 0}));
  EXPECT_EQ(w.seen[1].position, (Vec2{10, 20}));
  EXPECT_FALSE(w.seen[1].moving);
}

TEST(GameMachine, APickForAFullBagChangesNothing) {
  Watched w(startWith({}));
  // The load of 30 is under the limit of 50, so it is the lack of a free slot that makes the next
  // pick do nothing.
  for (int i = 0; i < 30; ++i) w.machine.add(GameEvent::pick(trash(1)));
  w.seen.clear();
  w.machine.add(GameEvent::pick(trash(1)));
  EXPECT_TRUE(w.seen.empty());
  EXPECT_EQ(w.machine.state().weight, 30);
}

TEST(TextForms, NameTheVariantAndItsFields) {
  const std::pair<std::string, std::string> cases[] = {
      {GameEvent::move({1, 0}).toString(), "GameEvent.move(move: (1.0, 0.0))"},
      {GameEvent::setPosition({2.5, 3}).toString(), "GameEvent.setPosition(position: (2.5, 3.0))"},
      {GameEvent::damage(0.05).toString(), "GameEvent.damage(damage: 0.05)"},
      {GameEvent::drop(3).toString(), "GameEvent.drop(index: 3)"},
      {GameEvent::pick(PickableItem::building(5, 2)).toString(),
       "GameEvent.pick(item: PickableItem.building(description: block to build tower, blockIndex: 5, weight: 2))"},
      {PickableItem::normal("A coke can.", "can", 0.7, 0.3).toString(),
       "PickableItem.normal(description: A coke can., image: can, weight: 0.7, price: 0.3)"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

  // No machine is involved, so maxWeight stays at 50 although the Basket is owned, and weight has
  // to be set by hand to match the items.
  GameState s = startWith({allGoods::Basket});
  s.items = Bag{{2, PickableItem::normal("A beer bottle. No beer inside.", "bottle", 1, 0.3)}};
  s.weight = 1;
  EXPECT_EQ(s.toString(),
            "GameState(speed: (0.0, 0.0), moving: false, position: (1575.0, 2900.0), health: 1.0, "
            "items: {2: PickableItem.normal(description: A beer bottle. No beer inside., image: bottle, "
            "weight: 1.0, price: 0.3)}, weight: 1.0, maxWeight: 50.0, difficulty: Difficulty.real, "
            "goods: {allGoods.Basket: true, allGoods.Jacket: false, allGoods.Phone: false, allGoods.Shoe: false})");
}

TEST(Bag, EqualWhenTheSameSlotsHoldTheSameItems) {
  const PickableItem a = trash(1), b = PickableItem::building(0, 4);
  // The order of entry does not count for equality, though iteration shows it; swapping the items
  // between slots, as on the next line, does.
  EXPECT_EQ((Bag{{0, a}, {1, b}}), (Bag{{1, b}, {0, a}}));
  EXPECT_NE((Bag{{0, a}, {1, b}}), (Bag{{0, b}, {1, a}}));
  EXPECT_NE((Bag{{0, a}}), (Bag{{0, a}, {1, b}}));
  EXPECT_NE(trash(1), trash(1.5));
}

}  // namespace
}  // namespace orvanta
