// TowerBot: the bot on the tower screen. It places every block where it comes to rest
// lowest, trying each kind in each turn over each column and reading the preview, then
// leaves: for the next day, or for the reward once the tower is finished.
#pragma once

#include "tools/autoplay/bot_hands.h"
#include "tools/autoplay/day_checks.h"

namespace orvanta::autoplay {

class TowerBot {
 public:
  // `keepUnfinished`: place no block that would finish the tower, so the game goes on.
  TowerBot(BotHands& hands, DayChecks& checks, bool keepUnfinished)
      : hands_(hands), game_(hands.game), checks_(checks), keepUnfinished_(keepUnfinished) {}

  void play();

 private:
  BotHands& hands_;
  PlayedGame& game_;
  DayChecks& checks_;
  bool keepUnfinished_;
};

}  // namespace orvanta::autoplay
