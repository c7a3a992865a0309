// The shop as the router shows it: buying with the exact savings, presses that buy
// nothing, the layout switch on resize, and "Quit" to the tower.
#include <gtest/gtest.h>

#include "screens/story/shop_page.h"
#include "shell/testing/stage_test.h"

namespace orvanta {
namespace {

class ShopStageTest : public testing::StageTest {
 protected:
  // A game saved in slot 0 while in the shop, with `money` saved.
  void openShop(double money) {
    GameContent game = GameContent::newGame("Ann");
    game.stage = GameStage::shop;
    game.savePosition = 0;
    game.money = money;
    load(game);
    ASSERT_NE(dynamic_cast<ShopPage*>(router->page()), nullptr);
  }
  void tap(std::string_view text) {
    harness.tap(text);
    harness.settle();
  }
  ShopPage& shop() { return dynamic_cast<ShopPage&>(*router->page()); }
};

TEST_F(ShopStageTest, ThePriceOfTheSavingsBuysAndTheGoodsLeavesTheOffer) {
  openShop(2.5);
  EXPECT_TRUE(harness.shows("your saving: $2.50"));
  tap("Shoe");
  tap("Purchase");

  EXPECT_TRUE(record().goods.at(allGoods::Shoe));
  EXPECT_EQ(record().money, 0);
  EXPECT_TRUE(harness.shows("your saving: $0.00"));
  EXPECT_FALSE(harness.shows("Shoe")) << "the bought goods leaves the offer";
  EXPECT_TRUE(harness.shows("Jacket"));
  EXPECT_EQ(shop().selected(), allGoods::Shoe) << "a purchase keeps the selection";
  auto saved = savedSlots();
  ASSERT_TRUE(saved.contains("0"));
  EXPECT_TRUE(saved.at("0").goods.at(allGoods::Shoe)) << "the purchase is saved";
  EXPECT_EQ(saved.at("0").money, 0);
}

TEST_F(ShopStageTest, PurchaseBuysNothingWithoutASelectionWhenTooDearOrWhenBoughtAlready) {
  openShop(4.99);
  const GameContent before = record();
  tap("Purchase");
  EXPECT_EQ(record(), before) << "nothing selected";
  tap("Jacket");
  tap("Purchase");
  EXPECT_EQ(record(), before) << "the jacket costs $5.0";
  EXPECT_TRUE(harness.shows("Jacket"));

  tap("Basket");
  tap("Purchase");
  EXPECT_DOUBLE_EQ(record().money, 2.99);
  tap("Purchase");
  EXPECT_DOUBLE_EQ(record().money, 2.99) << "bought already";
  EXPECT_TRUE(record().goods.at(allGoods::Basket));
}

TEST_F(ShopStageTest, ResizingAcrossTheSquareSwitchesTheLayoutAndKeepsTheSelection) {
  openShop(5);
  tap("Phone");
  // Landscape shows every description in the list; portrait only the selected one's.
  EXPECT_TRUE(harness.shows("An old shoe. Increase your speed"));
  harness.resize(600, 900);
  harness.settle();
  EXPECT_TRUE(harness.shows("You can know where the building is."));
  EXPECT_FALSE(harness.shows("An old shoe. Increase your speed"));
  EXPECT_EQ(shop().selected(), allGoods::Phone);

  // Narrower than one card: one column, the goods one under another.
  harness.resize(120, 900);
  harness.settle();
  EXPECT_EQ(harness.rectOf("Shoe").center().x, harness.rectOf("Jacket").center().x);
  EXPECT_LT(harness.rectOf("Shoe").y, harness.rectOf("Jacket").y);

  harness.resize(1280, 720);
  harness.settle();
  tap("Purchase");
  EXPECT_TRUE(record().goods.at(allGoods::Phone)) << "the selection survived both switches";
}

TEST_F(ShopStageTest, QuitLeavesForTheTowerAndSavesTheStage) {
  openShop(5);
  tap("Quit");
  EXPECT_EQ(machine().state().stage, GameStage::tower);
  EXPECT_EQ(savedSlots().at("0").stage, GameStage::tower);
}

TEST_F(ShopStageTest, LooksInBothLayouts) {
  openShop(7.5);
  tap("Jacket");
  expectGolden("story", "shop_landscape.png");
  harness.resize(600, 900);
  harness.settle();
  expectGolden("story", "shop_portrait.png");
}

}  // namespace
}  // namespace orvanta
