// The autoplayer's plain calls, for its program and its tests: play one game by a plan
// (optionally written down as a replay), and play a replay again.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "shell/field_day_replay.h"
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

struct ReplayedDay {
  // Whether the field was left within the recorded turns, and the record the save file
  // then holds for the day's slot (none after a death or a quit).
  bool ended = false;
  std::optional<GameContent> record;
  std::vector<std::uint8_t> saveFile;
};

// Plays a field day recorded by the game again, turn by turn at the recorded times, from
// the record it began with; the screen painted every `paintEvery` turns.
ReplayedDay replayFieldDay(const FieldDayReplay& day, int paintEvery = 1);

}  // namespace orvanta::autoplay
