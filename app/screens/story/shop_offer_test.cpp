// The shop's rules: what is offered, what "Purchase" buys, and how prices and savings read.
#include "screens/story/shop_offer.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

// Starts from a new game so that the other fields hold their usual values, then sets the money and
// marks the listed goods as owned.
GameContent withMoney(double money, std::initializer_list<allGoods> owned = {}) {
  GameContent record = GameContent::newGame("Ann");
  record.money = money;
  for (allGoods type : owned) record.goods.set(type, true);
  return record;
}

// Reduces an offer to its kinds, so a test can compare content and order without spelling out
// names, prices or images.
std::vector<allGoods> typesOf(const std::vector<Goods>& goods) {
  std::vector<allGoods> types;
  for (const Goods& g : goods) types.push_back(g.type);
  return types;
}

TEST(ShopOffer, OffersTheGoodsNotOwnedInCatalogueOrder) {
  using enum allGoods;
  // The three checks cover nothing owned, some owned and everything owned. In the second, Jacket
  // and Basket drop out from between and after the others, and the rest keep their order.
  EXPECT_EQ(typesOf(offeredGoods(withMoney(5))), (std::vector{Shoe, Jacket, Phone, Basket}));
  EXPECT_EQ(typesOf(offeredGoods(withMoney(5, {Jacket, Basket}))), (std::vector{Shoe, Phone}));
  EXPECT_TRUE(offeredGoods(withMoney(5, {Shoe, Jacket, Phone, Basket})).empty());
}

TEST(ShopOffer, PurchaseBuysOnlyASelectedUnownedAffordableGoods) {
  using enum allGoods;
  struct Case {
    const char* what;
    std::optional<allGoods> selected;
    GameContent record;
    std::optional<allGoods> bought;
  };
  // The rows hit each reason to refuse and both sides of the price limit: a Shoe at 2.5 with
  // savings of 2.5 is bought, because only a price above the savings is refused.
  const Case cases[] = {
      {"nothing selected", std::nullopt, withMoney(100), std::nullopt},
      {"owned already", Shoe, withMoney(100, {Shoe}), std::nullopt},
      {"too dear by a cent", Jacket, withMoney(4.99), std::nullopt},
      {"exactly the savings", Shoe, withMoney(2.5), Shoe},
      {"cheaper than the savings", Basket, withMoney(7.5), Basket},
  };
  for (const auto& c : cases) {
    auto goods = purchasable(c.selected, c.record);
    // `what` is printed on failure, to tell which row broke.
    EXPECT_EQ(goods ? std::optional(goods->type) : std::nullopt, c.bought) << c.what;
    if (goods) {
      EXPECT_EQ(*goods, goodsOf(*c.bought)) << c.what;
    }
  }
}

TEST(ShopOffer, PricesReadAsTheShortestDecimalAndSavingsWithTwoDecimals) {
  const std::pair<double, const char*> prices[] = {{2.5, "$2.5"}, {5, "$5.0"}, {2, "$2.0"}, {0.1, "$0.1"}, {12.25, "$12.25"}};
  for (const auto& [price, shown] : prices) EXPECT_EQ(priceText(price), shown);
  // 2.345 has no exact double; the nearest one lies slightly above it, so two decimals give 2.35.
  const std::pair<double, const char*> savings[] = {{7.5, "your saving: $7.50"}, {0, "your saving: $0.00"}, {5, "your saving: $5.00"},
                                                    {2.345, "your saving: $2.35"}};
  for (const auto& [money, shown] : savings) EXPECT_EQ(savingsText(money), shown);
}

}  // namespace
}  // namespace orvanta
