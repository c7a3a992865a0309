// A field day as the player played it, written down so that it can be played again
// exactly: the record the day began from, the day's seed, the window, the time of every
// turn of the loop and the input each turn delivered. Played again turn by turn at the same
// times, the day comes out the same, down to the bytes of the record saved at its end.
//
//   orvanta-replay 1
//   game 0.1.0
//   field-day
//   window 1280 720 1
//   seed 2817265433
//   record 0b0c...                    the record the day began from, as the save file holds it
//   steps 0 16671 16660 16702 ...     microseconds from one turn to the next, in order
//   steps ...
//   41 keydown 1073741906 1073741906  the turn, the key, then every key held after it
//   97 down 640 100
//   130 resize 1600 900
//   ...
//   end 5210
//   saved 0b0c...                     the record saved as the day ended (none: death, or
//                                     the window closed during the day)
//
// Other inputs: "keyup KEY HELD...", "move X Y", "up X Y", "wheel X Y DX DY", "text HEX",
// "focus 1|0", "stick X Y". Numbers and names are written as in the bot's replays
// (replay_text.h), and held to what a played day can hold there: a file beyond it (a window
// no screen has, a count that would wrap, a day longer than a year) is refused, with its
// line. The first turn is the one that showed the field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/game_content.h"
#include "engine/platform/input.h"
#include "engine/render/geometry.h"
#include "store/record_bytes.h"

namespace orvanta {

struct FieldDayReplay {
  struct Input {
    std::uint64_t turn = 0;
    engine::InputEvent event;
    engine::Size resizedTo{};  // a ResizeEvent's new window size
  };

  int width = 1280;
  int height = 720;
  float pixelScale = 1;
  std::uint32_t seed = 0;
  GameContent start;
  std::vector<std::int64_t> stepsUs;  // one per turn, the first 0
  std::vector<Input> inputs;
  std::uint64_t lastTurn = 0;
  std::optional<GameContent> saved;

  static constexpr const char* fileName = "orvanta-last-day.replay";
};

// The lines of one input; `resizedTo` is used only by a resize.
std::string inputLine(std::uint64_t turn, const engine::InputEvent& event, engine::Size resizedTo);

// `ended` false leaves out the end: a day that has only begun, which no one can play.
void writeFieldDay(std::ostream& out, const FieldDayReplay& day, bool ended = true);
// The day, or what is wrong with the text (a line number and the reason).
std::variant<FieldDayReplay, std::string> readFieldDay(std::istream& in);
std::variant<FieldDayReplay, std::string> readFieldDayFile(const std::filesystem::path& file);
// Whether `file` is a recorded field day (its third line says so), rather than a whole game.
bool isFieldDayFile(const std::filesystem::path& file);

}  // namespace orvanta
