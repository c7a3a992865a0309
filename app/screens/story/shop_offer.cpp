/*
 * Decides what is for sale and formats amounts of money. offeredGoods() and purchasable() share
 * the same ownership check, and neither changes the record: the caller has to carry out the
 * purchase.
 */
#include "screens/story/shop_offer.h"

#include <algorithm>
#include <cstdio>

#include "core/text_form.h"

namespace orvanta {

namespace {

// Goods with no entry in the record count as not owned, just like an entry holding false.
bool owned(const GameContent& record, allGoods type) {
  const bool* bought = record.goods.find(type);
  return bought && *bought;
}

}  // namespace

std::vector<Goods> offeredGoods(const GameContent& record) {
  std::vector<Goods> offer;
  for (const Goods& goods : availableGoods()) {
    if (!owned(record, goods.type)) offer.push_back(goods);
  }
  return offer;
}

// `type` must be in the catalogue, since the search result is dereferenced directly.
const Goods& goodsOf(allGoods type) {
  const auto& catalogue = availableGoods();
  return *std::find_if(catalogue.begin(), catalogue.end(), [type](const Goods& g) { return g.type == type; });
}

std::optional<Goods> purchasable(std::optional<allGoods> selected, const GameContent& record) {
  if (!selected || owned(record, *selected)) return std::nullopt;
  const Goods& goods = goodsOf(*selected);
  if (goods.price > record.money) return std::nullopt;
  return goods;
}

std::string priceText(double price) {
  std::string shown = "$";
  shown += text::of(price);
  return shown;
}

std::string savingsText(double money) {
  char line[64];
  std::snprintf(line, sizeof line, "your saving: $%.2f", money);
  return line;
}

}  // namespace orvanta
