// Bot: plays whole games through PlayedGame's hands, the way a plain player would, and
// looks after every day that the game kept its books (DayChecks).
//
// It starts a new game from the cover (or loads the one in its slot), taps through the
// story, plays each field day (FieldBot), buys what pays in the shop and builds the tower
// (TowerBot). After a death it does what a player does: "Quit" on "You are dead", "Load
// Game" on the cover, its slot, and the day again; each try is counted. The game ends at
// the cover: after the reward, when the money ran out, or after a day that could not be
// walked home in `GamePlan::mostTries` tries.
//
// It reads only what a player sees: the screens' texts and buttons, the field's
// pickups, threats and portal, the bag, the tower and its preview.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_stage.h"
#include "tools/autoplay/bot_hands.h"
#include "tools/autoplay/day_checks.h"
#include "tools/autoplay/played_game.h"

namespace orvanta::autoplay {

struct GamePlan {
  Difficulty difficulty = Difficulty::simple;
  int slot = 0;
  std::string name = "Bot";
  // Load the game in `slot` from the cover instead of starting a new one.
  bool load = false;
  // Place no block that would finish the tower, so the game goes on (a soak).
  bool keepTowerUnfinished = false;
  // Stop at the day screen of this day (a soak, or a short game).
  std::optional<std::int64_t> stopAtDay{};
  // How long the bot stays on the field, in seconds of play, before it heads home.
  double dayLength = 80;
  // The bot heads home before its health would fall below this (of 1) on the way.
  double healthFloor = 0.3;
  // Go only for what lies within this distance of the portal, so home is never far.
  std::optional<double> portalReach{};
  // Die on purpose this many times first (for tests of what follows a death).
  int deathsSought = 0;
  // A day not walked home in this many tries ends the game.
  static constexpr int mostTries = 25;
  // Accept the reward (needs a reward server); otherwise refuse it twice.
  bool claimReward = false;
  // Where to save a picture of the screen the bot got stuck on (none when empty).
  std::string stuckPicture{};
};

// "simple", "real", "tough", as the command line and replays write them.
const char* nameOf(Difficulty difficulty);
std::optional<Difficulty> difficultyNamed(std::string_view name);

enum class GameEnd { finished, died, broke, stopped, stuck };
const char* nameOf(GameEnd end);

struct GameResult {
  GameEnd end = GameEnd::stuck;
  std::int64_t days = 0;         // the day the game ended on
  // The tries each day took that was walked home (or ended broke at the summary), in
  // order: 1 for a day walked home at once.
  std::vector<int> triesPerDay;
  int deaths = 0;
  std::string stuckAt;           // what the bot could not get past, when stuck
  std::vector<std::string> problems;  // what the checks found
};

class Bot {
 public:
  Bot(PlayedGame& game, GamePlan plan);

  GameResult play();
  // Called at each day screen with the day's number (for reports along the way).
  std::function<void(std::int64_t day)> onDay;

 private:
  void cover();
  // "Load Game", and the bot's slot.
  void loadAgain();
  void introduction();
  void day();
  void field();
  void shop();
  void ending();
  void wallet();

  PlayedGame& game_;
  GamePlan plan_;
  BotHands hands_;
  DayChecks checks_;
  std::optional<GameEnd> end_;
  std::int64_t lastDay_ = 0;
  bool dead_ = false;  // died on the field, not yet loaded again
  int deaths_ = 0;
  int triesToday_ = 0;
  std::vector<int> triesPerDay_;
};

}  // namespace orvanta::autoplay
