// The autoplayer's plain calls, for its program and its tests: play one game by a plan
// (optionally written down as a replay), and play a replay again.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/autoplay/bot.h"
#include "tools/autoplay/played_game.h"
#include "tools/autoplay/replay.h"

namespace orvanta::autoplay {

struct PlayedResult {
  GameResult game;
  std::vector<std::uint8_t> saveFile;   // as the game left it
  Replay replay;                        // the game written down
  std::chrono::nanoseconds slowestFrame{};
};

// Plays one game; `before` may put saved games in place before the cover shows.
PlayedResult playGame(const GamePlan& plan, const PlayedGameOptions& options,
                      const std::function<void(PlayedGame&)>& before = {});

// Plays `replay` with its seed and its hands, and returns the save file it leaves; the
// screen painted every `paintEvery` frames (see PlayedGameOptions).
std::vector<std::uint8_t> replayGame(const Replay& replay, int paintEvery = 1);

}  // namespace orvanta::autoplay
