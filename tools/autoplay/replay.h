// Replays: a played game written down as its beginning (the seed and the plan) and the
// player's hands frame by frame, in a small text file. Played again on the same version
// of the game, it makes the same game, down to the bytes of the save file.
//
//   orvanta-replay 1
//   game 0.1.0
//   seed 7
//   difficulty simple
//   slot 0
//   name 426f74
//   120 keydown 1073741906
//   133 down 640 100
//   ...
//   end 5210
//
// Input lines: the frame, then "keydown KEY", "keyup KEY", "down X Y", "move X Y",
// "up X Y" or "text HEX". The name and typed text are written as their bytes in
// hexadecimal, so any name fits on its line. "end" gives the last frame. Numbers are held
// to what a played game can hold (replay_text.h); a file beyond it is refused, with its line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "core/game_stage.h"
#include "shell/replay_text.h"
#include "tools/autoplay/recorded_input.h"

namespace orvanta::autoplay {

struct Replay {
  std::uint32_t seed = 1;
  Difficulty difficulty = Difficulty::simple;
  int slot = 0;
  std::string name = "Bot";
  std::vector<RecordedInput> inputs;
  std::uint64_t lastFrame = 0;
};

using replay_text::gameVersion;

void writeReplay(std::ostream& out, const Replay& replay);
// The replay, or what is wrong with the text (a line number and the reason).
std::variant<Replay, std::string> readReplay(std::istream& in);
std::variant<Replay, std::string> readReplayFile(const std::filesystem::path& file);

}  // namespace orvanta::autoplay
