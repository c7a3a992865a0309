// What the shop offers and what a press on "Purchase" buys, as plain functions of the
// record, so the rules are tested without a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/game_content.h"
#include "core/goods.h"

namespace orvanta {

// The catalogue's goods the record does not own yet, in catalogue order.
std::vector<Goods> offeredGoods(const GameContent& record);

// The catalogue entry of a kind of goods.
const Goods& goodsOf(allGoods type);

// What "Purchase" buys with `selected` chosen: nothing when nothing is chosen, when it is
// owned already, or when it costs more than the savings; a price equal to the savings
// buys.
std::optional<Goods> purchasable(std::optional<allGoods> selected, const GameContent& record);

// "$2.5", "$5.0": the shortest decimal that reads back as the price, with at least one
// digit after the point.
std::string priceText(double price);

// "your saving: $7.50".
std::string savingsText(double money);

}  // namespace orvanta
