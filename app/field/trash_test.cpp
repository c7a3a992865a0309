/*
 * Checks the trash catalogue and its rounding without a world or a field. Fixed entries are
 * compared as whole items, while the bag is sampled many times for range, rounding and variety.
 * Each generator has a constant seed, so its raw number sequence repeats from run to run.
 */
#include "field/trash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "field/sizes.h"

namespace orvanta {
namespace {

TEST(Trash, TheCatalogueInItsOrder) {
  const auto& all = availableTrashs();
  ASSERT_EQ(all.size(), 4u);
  std::mt19937 random(1);
  struct Expected {
    const char* name;
    const char* description;
    double weight, price;
    Vec2 size;
  };
  const SizeTable& v = cVectors();
  const Expected fixed[] = {{"wood", "A mouldy wood", 1.5, 0.4, v.v64()},
                            {"bottle", "A beer bottle. No beer inside.", 1.0, 0.3, v.v64()},
                            {"can", "A coke can.", 0.7, 0.3, v.v48()}};
  // Skips index 1, the bag, whose weight and price have no fixed value to compare.
  const std::size_t at[] = {0, 2, 3};
  for (std::size_t i = 0; i < 3; ++i) {
    const Trash& t = all[at[i]];
    EXPECT_EQ(t.name, fixed[i].name);
    EXPECT_EQ(t.size, fixed[i].size);
    EXPECT_EQ(t.item(random), PickableItem::normal(fixed[i].description, fixed[i].name, fixed[i].weight, fixed[i].price));
  }
  EXPECT_EQ(all[1].name, "bag");
  EXPECT_EQ(all[1].description, "A bag of trash");
  EXPECT_EQ(all[1].size, v.v96());
}

TEST(Trash, ABagIsWeighedAndPricedAfreshToTwoDecimals) {
  const Trash& bag = availableTrashs()[1];
  std::mt19937 random(7);
  std::set<double> weights, prices;
  for (int i = 0; i < 500; ++i) {
    PickableItem item = bag.item(random);
    const auto& n = *item.asNormal();
    EXPECT_EQ(n.image, "bag");
    EXPECT_GE(n.weight, 2);
    EXPECT_LE(n.weight, 4);
    EXPECT_GE(n.price, 0.2);
    EXPECT_LE(n.price, 0.8);
    // Rounding twice must change nothing, so equality here shows the item came already rounded.
    EXPECT_EQ(n.weight, twoDecimals(n.weight));
    EXPECT_EQ(n.price, twoDecimals(n.price));
    weights.insert(n.weight);
    prices.insert(n.price);
  }
  // 201 possible weights and 61 prices: a fresh draw every time covers most of them.
  EXPECT_GT(weights.size(), 150u);
  // Even draws would reach about 184 of 201 weights in 500 tries and nearly all 61 prices, so both
  // limits leave slack.
  EXPECT_GT(prices.size(), 55u);
}

TEST(Trash, TwoDecimalsAsWrittenOut) {
  // 0.2049 drops to 0.20, while 3.999 carries over into the whole number.
  const std::pair<double, double> cases[] = {{2.3456, 2.35}, {3, 3}, {0.2049, 0.2}, {3.999, 4}, {2.004, 2}};
  for (auto [value, shown] : cases) EXPECT_EQ(twoDecimals(value), shown) << value;
}

}  // namespace
}  // namespace orvanta
