// FieldBot: the bot on one field day, from the field's first frame to the day's end at
// the portal (or in death).
//
// It walks to the nearest building blocks and trash the bag can take, keeping out of
// reach of the threats that come close (blocks first, unless the money runs short), and
// leaves through the portal when the bag is full, the health low or the day long,
// dodging on the way home only the threats at hand. It reads what a player sees: the
// field's pickups, threats and portal (from the world's roster), the bag and the dialogs.
#pragma once

#include <optional>

#include "tools/autoplay/bot_hands.h"
#include "tools/autoplay/day_checks.h"

namespace orvanta::autoplay {

struct FieldPlan {
  // How long the bot stays on the field, in seconds of play, before it heads home.
  double dayLength = 80;
  // Below this health (of 1) the bot heads home.
  double healthFloor = 0.5;
  // Go only for what lies within this distance of the portal, so home is never far.
  std::optional<double> portalReach{};
};

enum class FieldDayEnd {
  home,   // the day was settled at the portal and the game goes on
  died,   // "You are dead", and "Quit" tapped: back at the cover
  broke,  // the money ran out at the summary, and "Quit" tapped
  stuck,  // see BotHands::stuckAt
};

class FieldBot {
 public:
  FieldBot(BotHands& hands, DayChecks& checks, FieldPlan plan)
      : hands_(hands), game_(hands.game), checks_(checks), plan_(plan) {}

  FieldDayEnd play();

 private:
  BotHands& hands_;
  PlayedGame& game_;
  DayChecks& checks_;
  FieldPlan plan_;
};

}  // namespace orvanta::autoplay
