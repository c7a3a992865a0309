// The autoplayer's command line (see autoplay_main.cpp): every option that takes a value
// must have one, and every number is a whole number of digits within its bounds, so a
// forgotten file or a count that would wrap is an error, never another game.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tools/autoplay/bot.h"
#include "tools/autoplay/played_game.h"

namespace orvanta::autoplay {

struct CommandLine {
  int games = 1;
  long days = 0;  // none: no long game
  std::uint32_t seed = 1;
  GamePlan plan;
  std::string record;
  std::string replay;
  bool verbose = false;
  int paintEvery = PlayedGame::framesPerSecond;

  // The most games, days of one game and frames between paintings that may be asked
  // for: far more than anyone waits for, and far from overflowing a count.
  static constexpr long mostGames = 1'000'000;
  static constexpr long mostDays = 1'000'000;
  static constexpr long mostFramesUnpainted = 1'000'000;
};

// The options the arguments (without the program's name) ask for, or what is wrong.
std::variant<CommandLine, std::string> readCommandLine(const std::vector<std::string>& args);

}  // namespace orvanta::autoplay
