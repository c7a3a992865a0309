// The autoplayer's plain calls, for its program and its tests: play one game by a plan
// (optionally written down as a replay), and play a replay again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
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
// screen painted every `paintEvery` frames (see PlayedGameOptions). `before` puts the
// saved games in place that the game was played from.
std::vector<std::uint8_t> replayGame(const Replay& replay, int paintEvery = 1,
                                     const std::function<void(PlayedGame&)>& before = {});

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

// Whether a day played again is shown to end as the game recorded it, and what to say.
// A day the game saved must save the same record, byte for byte. A day it saved nothing
// for ended in a death or a quit, and must end unsaved too, or its window was closed on
// the field: a replay that never leaves the field cannot be told from one that lost its
// way before the death, so it is not taken for the same.
struct DayVerdict {
  bool asRecorded = false;
  std::string says;
};
DayVerdict judge(const FieldDayReplay& day, const ReplayedDay& replayed);

// What tells two save files apart (64-bit FNV-1a). Not their CRC-32: every frame of the
// file ends with the CRC-32 of what comes before it, so that of a whole file depends on its
// frames' lengths alone (for a file of one frame it is always the CRC's residue).
std::uint64_t fingerprint(std::span<const std::uint8_t> bytes);

}  // namespace orvanta::autoplay
