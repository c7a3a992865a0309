/*
 * One pass over the bag adds up the trash prices and counts the blocks. The saving, the health and
 * the next stage are then worked out from those results, the player's state and the record.
 * Neither input is changed: settlement() only hands the outcome back as events.
 */
#include "screens/field/day_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvanta {

namespace {

double toCents(double amount) {
  double rounded = std::round(amount * 100) / 100;
  return rounded == 0 ? 0 : rounded;  // never a "-0.00"
}

}  // namespace

double healthRestore(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple: return 0.6;
    case Difficulty::real: return 0.45;
    case Difficulty::tough: return 0.3;
  }
  return 0.45;
}

DaySummary DaySummary::of(const GameState& player, const GameContent& record) {
  DaySummary s;
  double earnt = 0;
  for (const auto& [slot, item] : player.items) {
    if (const auto* trash = item.asNormal()) {
      earnt += trash->price;
    } else if (const auto* block = item.asBuilding()) {
      s.blocks.set(block->blockIndex, s.blocks.valueOr(block->blockIndex, 0) + 1);
      s.blockList.push_back(block->blockIndex);
    }
  }
  s.moneyEarnt = toCents(earnt);
  // 5.00 in the record and 0.30 earnt leave 3.30; below zero, familyFed() is false.
  s.saving = toCents(record.money + s.moneyEarnt - familyExpense);
  s.newHealth = std::min(1.0, player.health + healthRestore(player.difficulty));
  // A good whose value is false is still to be bought; without goods the tower comes next.
  bool goodsLeft = std::any_of(record.goods.begin(), record.goods.end(), [](const auto& g) { return !g.second; });
  s.nextStage = goodsLeft ? GameStage::shop : GameStage::tower;
  return s;
}

std::vector<GlobalEvent> DaySummary::settlement() const {
  // Blocks are added to the stock, while money and health replace the old values.
  return {GlobalEvent::addBlock(blocks), GlobalEvent::updateMoney(saving), GlobalEvent::updateHealth(newHealth),
          GlobalEvent::changeStage(nextStage)};
}

std::string dollars(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "$%.2f", toCents(amount));
  return text;
}

}  // namespace orvanta
