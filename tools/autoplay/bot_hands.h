// What every part of the bot does with a player's hands and eyes: taps a text once it
// shows, waits for a screen to go, and remembers what it could not get past.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_stage.h"
#include "tools/autoplay/played_game.h"

namespace orvanta::autoplay {

inline constexpr int kFps = PlayedGame::framesPerSecond;
// A player's hand is not instant: a beat between two taps.
inline constexpr int kBeat = 8;
// The cover's pages fade in over half a second; a player taps what he can see.
inline constexpr int kFadeIn = 36;

inline int framesOf(double seconds) { return int(std::lround(seconds * kFps)); }

class BotHands {
 public:
  BotHands(PlayedGame& played, std::string stuckPicture) : game(played), stuckPicture_(std::move(stuckPicture)) {}

  // Taps `text` once it shows (waiting up to `seconds`); false, and stuck, if it never did.
  bool tapWhenShown(std::string_view text, double seconds = 10);
  // Steps frames until the stage is no longer `stage`; false, and stuck, after `seconds`.
  bool leave(GameStage stage, double seconds);
  // The first thing the bot could not get past is kept (with a picture, when asked).
  void stuck(std::string what);
  const std::optional<std::string>& stuckAt() const { return stuckAt_; }

  PlayedGame& game;

 private:
  std::string stuckPicture_;
  std::optional<std::string> stuckAt_;
};

}  // namespace orvanta::autoplay
