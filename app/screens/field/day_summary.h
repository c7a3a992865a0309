// DaySummary: how a field day that ends at the portal is settled — the trash in the bag is
// sold, the family is fed for a fixed 2 a day, the blocks go to the stock and some health
// comes back by difficulty.
//
// Computed from the player's last state and the game record. Money is counted in cents:
// prices carry at most two decimals, so the sums are rounded to cents to keep a day that
// leaves exactly nothing (5.00 - 2.00 - ... = 0) from reading as a debt of a hair's width.
#pragma once

#include <string>
#include <vector>

#include "core/game_content.h"
#include "core/global_event.h"
#include "field/game_state.h"

namespace orvanta {

struct DaySummary {
  static constexpr double familyExpense = 2.0;

  // What the trash in the bag sells for; blocks earn nothing.
  double moneyEarnt = 0;
  // Blocks of each kind, keys in the order first met in the bag.
  GlobalEvent::Counts blocks;
  // Every block in the order it entered the bag, by kind.
  std::vector<int> blockList;
  // The record's money plus what was earnt, less the family expense.
  double saving = 0;
  // The player's health plus the difficulty's restore, at most 1.
  double newHealth = 0;
  // Where the day goes on: the shop while a good is left to buy, else the tower.
  GameStage nextStage = GameStage::tower;

  static DaySummary of(const GameState& player, const GameContent& record);

  // The money covers the family expense (a saving of exactly 0 does).
  bool familyFed() const { return saving >= 0; }
  // What settles the day, in order: the blocks, the money, the health, the next stage.
  std::vector<GlobalEvent> settlement() const;
};

// Health a night at home gives back.
double healthRestore(Difficulty difficulty);

// An amount as the summary writes it: "$3.00", "$-1.50".
std::string dollars(double amount);

}  // namespace orvanta
