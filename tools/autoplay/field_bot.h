// FieldBot: the bot on one field day, from the field's first frame to the day's end at
// the portal (or in death), playing as a good player does.
//
// It sees what the screen shows: the pickups it has had on screen (and, with the Phone,
// the blocks the arrows point to), the threats on screen with their headings, the portal,
// the bag and the dialogs. It goes for the blocks and the trash that pay the walk,
// exploring the field where it has not looked yet, and walks with the drag control in
// any direction. Twelve times a second it forecasts the threats over the next 2.4 s
// (ThreatForecast) and tries two-legged walks in 17 and 9 directions, weighing the
// damage each would cost against the time it saves on the way to its goal. It knows its
// speed (260 - 2 x load, times the size ratio, with the Shoe's 15 % more) and takes no
// more load than keeps it well ahead of the zombies. It heads home when the bag is full,
// the day long, or when the health, less what the way home is likely to cost at the
// day's rate of damage, would fall below its floor.
#pragma once

#include <optional>

#include "tools/autoplay/bot_hands.h"
#include "tools/autoplay/day_checks.h"

namespace orvanta::autoplay {

struct FieldPlan {
  // How long the bot stays on the field, in seconds of play, before it heads home.
  double dayLength = 80;
  // It heads home before its health would fall below this (of 1) on the way.
  double healthFloor = 0.3;
  // Go only for what lies within this distance of the portal, so home is never far.
  std::optional<double> portalReach{};
  // A day played to die in (for tests of what follows a death): it walks into the
  // threats instead of away from them.
  bool seekHarm = false;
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
