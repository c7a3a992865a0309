// The day's settling, the bag's texts and the health bar's fill, as plain values.
#include "screens/field/day_summary.h"

#include <gtest/gtest.h>

#include "screens/field/bag_dialog.h"
#include "screens/field/health_bar_widget.h"

namespace orvanta {
namespace {

// A weight of 1 by default, since the tests of the day's money set only the price.
PickableItem trash(double price, double weight = 1) { return PickableItem::normal("Some trash.", "can", weight, price); }
PickableItem block(int kind, int cells = 4) { return PickableItem::building(kind, cells); }

// Sets the bag, health and difficulty and leaves the rest at the defaults of GameState. The
// state's weight is not summed from the items here.
GameState carrying(Bag items, double health = 1.0, Difficulty difficulty = Difficulty::real) {
  GameState s;
  s.items = std::move(items);
  s.health = health;
  s.difficulty = difficulty;
  return s;
}

GameContent withMoney(double money) {
  GameContent r = GameContent::newGame("Ann");
  r.money = money;
  return r;
}

// With nothing sold the expense of 2 comes straight out of the record's money: 5 + 0 - 2 = 3.
TEST(DaySummary, AnEmptyBagPaysTheExpenseFromTheSavings) {
  DaySummary day = DaySummary::of(carrying({}), withMoney(5.0));
  EXPECT_EQ(day.moneyEarnt, 0);
  EXPECT_EQ(day.saving, 3.0);
  EXPECT_TRUE(day.familyFed());
  EXPECT_TRUE(day.blocks.empty());
  EXPECT_TRUE(day.blockList.empty());
  EXPECT_EQ(dollars(day.moneyEarnt - DaySummary::familyExpense), "$-2.00");
  EXPECT_EQ(dollars(day.saving), "$3.00");
}

TEST(DaySummary, TheFamilyIsFedDownToAWholeSavingOfNothing) {
  // Fed means a saving of zero or more: 1.5 + 0.5 - 2 = 0 still feeds the family, while 0.7 + 0.35
  // + 0.94 - 2 = -0.01 does not.
  struct Case {
    double money;
    std::vector<double> prices;
    double saving;
    bool fed;
  } cases[] = {
      {1.5, {}, -0.5, false},
      {1.5, {0.5}, 0.0, true},
      {1.4, {0.1, 0.2, 0.3}, 0.0, true},
      // These prices add up as doubles to a hair under 2.00; the day still leaves exactly 0.
      {0.0, {0.7, 0.35, 0.95}, 0.0, true},
      {0.0, {0.7, 0.35, 0.94}, -0.01, false},
  };
  for (const Case& c : cases) {
    Bag bag;
    int slot = 0;
    // Each price gets a slot of its own. The bag that with() returns has to be assigned back to
    // collect them.
    for (double price : c.prices) bag = bag.with(slot++, trash(price));
    DaySummary day = DaySummary::of(carrying(bag), withMoney(c.money));
    // Compared exactly, not within a tolerance, so leftovers of adding doubles must be rounded
    // away before the saving is stored.
    EXPECT_EQ(day.saving, c.saving) << c.money;
    EXPECT_EQ(day.familyFed(), c.fed) << c.money;
    // A zero saving must read "$0.00", without a minus sign left from rounding a tiny negative
    // sum.
    EXPECT_EQ(dollars(day.saving), c.saving == 0 ? "$0.00" : dollars(c.saving));
  }
}

TEST(DaySummary, HealthComesBackByDifficultyUpToFull) {
  // The rows give back 0.6 on simple, 0.3 on tough and 0.45 on real, capped at 1: tough takes 0.5
  // to 0.8, but 0.8 + 0.3 = 1.1 becomes 1.
  struct Case {
    Difficulty difficulty;
    double health, restored;
  } cases[] = {
      {Difficulty::simple, 0.8, 1.0}, {Difficulty::tough, 0.8, 1.0}, {Difficulty::tough, 0.5, 0.8},
      {Difficulty::real, 0.5, 0.95},  {Difficulty::simple, 0.0, 0.6},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(DaySummary::of(carrying({}, c.health, c.difficulty), withMoney(5)).newHealth, c.restored)
        << int(c.difficulty) << " at " << c.health;
  }
}

TEST(DaySummary, BlocksCountByKindInTheOrderFirstMetAndEarnNothing) {
  // Slot order differs from bag order: the block of kind 0 entered second.
  Bag bag{{3, block(4)}, {0, block(0, 3)}, {1, trash(0.25)}, {2, block(4)}, {7, block(4)}};
  DaySummary day = DaySummary::of(carrying(bag), withMoney(5));
  // Maps compare by key alone: the order shows in the entries.
  using Entries = std::vector<std::pair<std::int64_t, std::int64_t>>;
  // Copied into a vector so that order counts. Kind 4 sits in slots 3, 2 and 7, giving {4, 3}, and
  // comes first because it entered the bag first.
  EXPECT_EQ(Entries(day.blocks.begin(), day.blocks.end()), (Entries{{4, 3}, {0, 1}}));
  // One entry per block in bag order, with repeats kept. The number of cells plays no part.
  EXPECT_EQ(day.blockList, (std::vector<int>{4, 0, 4, 4}));
  EXPECT_EQ(day.moneyEarnt, 0.25);
}

TEST(DaySummary, SettlingSendsBlocksMoneyHealthAndTheNextStageInOrder) {
  GameContent record = withMoney(5);
  DaySummary day = DaySummary::of(carrying({{0, block(2)}, {1, trash(1.2)}}, 0.7, Difficulty::simple), record);
  // The money event carries the new total, 5 + 1.2 - 2 = 4.2, not the change. Health would be 0.7
  // + 0.6 = 1.3 and is capped at 1.
  EXPECT_EQ(day.settlement(),
            (std::vector<GlobalEvent>{GlobalEvent::addBlock({{2, 1}}), GlobalEvent::updateMoney(4.2),
                                      GlobalEvent::updateHealth(1.0), GlobalEvent::changeStage(GameStage::shop)}));
  // With every good owned the day goes to the tower.
  for (allGoods good : {allGoods::Shoe, allGoods::Jacket, allGoods::Phone, allGoods::Basket}) record.goods.set(good, true);
  EXPECT_EQ(DaySummary::of(carrying({}), record).nextStage, GameStage::tower);
  // Taking back a single good is enough to send the day to the shop again, so the tower needs all
  // four.
  record.goods.set(allGoods::Phone, false);
  EXPECT_EQ(DaySummary::of(carrying({}), record).nextStage, GameStage::shop);
}

TEST(BagTexts, WeightsAreWrittenAsTheBagShowsThem) {
  // The bag's total drops its fraction instead of rounding: 12.95 shows as 12.
  EXPECT_EQ(bagWeightText(12.95, 50), "Weight: 12/50");
  EXPECT_EQ(bagWeightText(0, 70), "Weight: 0/70");
  // A block's weight is its number of cells, written without a decimal point, whereas a normal
  // item of whole weight keeps one, as in "3.0".
  EXPECT_EQ(itemWeightText(block(1, 3)), "3");
  EXPECT_EQ(itemWeightText(trash(1, 2.35)), "2.35");
  EXPECT_EQ(itemWeightText(trash(1, 0.7)), "0.7");
  EXPECT_EQ(itemWeightText(trash(1, 3.0)), "3.0");
}

TEST(HealthBar, TheFillSpansFrom30To250Of256AtFullHealth) {
  // The edges scale with width / 256, and health shortens only the right one. At width 512 and
  // health 0.5 the full span is 60 to 500, so the fill ends at 60 + 0.5 * 440 = 280. Zero or
  // negative health gives no rectangle at all.
  struct Case {
    double width, health;
    std::optional<Rect> fill;
  } cases[] = {
      {256, 1.0, Rect{30, 0, 250, 50}},
      {500, 1.0, Rect{500 * 30 / 256.0, 0, 500 * 250 / 256.0, 50}},
      {512, 0.5, Rect{60, 0, 280, 50}},
      {512, 0.0, std::nullopt},
      {512, -0.05, std::nullopt},
  };
  for (const Case& c : cases) {
    auto fill = cCliper(c.width, 50, c.health);
    ASSERT_EQ(fill.has_value(), c.fill.has_value()) << c.width << " at " << c.health;
    // The assertion above has shown that both sides are empty or both are set, so this skips just
    // the rows without a fill.
    if (!fill) continue;
    EXPECT_DOUBLE_EQ(fill->left, c.fill->left);
    EXPECT_DOUBLE_EQ(fill->right, c.fill->right);
    EXPECT_EQ(fill->bottom, 50);
  }
}

TEST(HealthBar, ANarrowScreenShrinksTheBarAndAWideOneKeepsIt500) {
  EXPECT_EQ(HealthBarWidget::barWidth(1280), 500);
  EXPECT_EQ(HealthBarWidget::barWidth(720), 500);
  // 24 + bar + 12 + 48 + 24 across.
  EXPECT_EQ(HealthBarWidget::barWidth(400), 400 - 108);
  // 100 - 108 would be -8; the width stops at zero.
  EXPECT_EQ(HealthBarWidget::barWidth(100), 0);
}

}  // namespace
}  // namespace orvanta
