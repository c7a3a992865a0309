/*
 * Turns a played game into lines of text and back. The writer puts down the header fields in one
 * fixed order, then a line per input, then the closing "end" line. The reader takes the fields in
 * that same order and stops at the first thing it can't accept, returning a message in place of
 * the replay. Both sides must therefore change together: a new input kind or field needs its word
 * here twice.
 */
#include "tools/autoplay/replay.h"

#include <fstream>
#include <sstream>

#include "tools/autoplay/bot.h"

namespace orvanta::autoplay {

using replay_text::hex;
using replay_text::number;
using replay_text::unhex;

// Checks nothing itself: inputs out of frame order, or a last frame below the last input's, are
// written as they stand and then refused by readReplay.
void writeReplay(std::ostream& out, const Replay& replay) {
  out << replay_text::header()
      << "seed " << replay.seed << '\n'
      << "difficulty " << nameOf(replay.difficulty) << '\n'
      << "slot " << replay.slot << '\n'
      << "name " << hex(replay.name) << '\n';
  for (const auto& input : replay.inputs) {
    out << input.frame << ' ';
    switch (input.kind) {
      case InputKind::keyDown: out << "keydown " << input.key; break;
      case InputKind::keyUp: out << "keyup " << input.key; break;
      case InputKind::pointerDown: out << "down " << number(input.at.x) << ' ' << number(input.at.y); break;
      case InputKind::pointerMove: out << "move " << number(input.at.x) << ' ' << number(input.at.y); break;
      case InputKind::pointerUp: out << "up " << number(input.at.x) << ' ' << number(input.at.y); break;
      case InputKind::text: out << "text " << hex(input.text); break;
    }
    out << '\n';
  }
  out << "end " << replay.lastFrame << '\n';
}

std::variant<Replay, std::string> readReplay(std::istream& in) {
  Replay replay;
  std::string line;
  int lineNumber = 0;
  // Holds lineNumber by reference, so a message names the line reached when it is made, not when
  // the lambda was.
  auto wrong = [&](const std::string& why) { return "line " + std::to_string(lineNumber) + ": " + why; };
  auto header = [&](const char* field, std::string& value) {
    return replay_text::readField(in, lineNumber, field, value);
  };

  if (auto wrongHeader = replay_text::readHeader(in, lineNumber)) return *wrongHeader;
  std::string value;
  if (!header("seed", value)) return wrong("the seed is missing");
  if (auto seed = replay_text::seedNumber(value)) replay.seed = *seed;
  else return wrong("the seed is not a number: " + value);
  if (!header("difficulty", value)) return wrong("the difficulty is missing");
  if (auto d = difficultyNamed(value)) replay.difficulty = *d;
  else return wrong("unknown difficulty " + value);
  if (!header("slot", value) || (value != "0" && value != "1" && value != "2")) return wrong("the slot must be 0, 1 or 2");
  // The check above leaves a single digit, so '2' - '0' gives 2 and no other slot can come out.
  replay.slot = value[0] - '0';
  // A new Replay is already named "Bot"; emptying it keeps that default out of the name read.
  replay.name.clear();
  if (!header("name", value) || !unhex(value, replay.name)) return wrong("the player's name is missing or damaged");

  bool ended = false;
  int endLine = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (ended) return wrong("text after the end");
    std::istringstream words(line);
    std::string first, kind;
    if (!(words >> first)) return wrong("an empty line");
    if (first == "end") {
      if (!replay_text::readCount(words, replay.lastFrame) || (words >> kind)) {
        return wrong("\"end\" needs the last frame, a whole number up to " + std::to_string(replay_text::mostTurns));
      }
      // Reading goes on after "end" so that any further line, even an empty one, is refused.
      ended = true;
      endLine = lineNumber;
      continue;
    }
    RecordedInput input;
    std::istringstream frameText(first);
    if (!replay_text::readCount(frameText, input.frame)) return wrong("a frame number was expected, not " + first);
    // Equal frames pass, as several inputs may share one: 12 then 12 is kept in file order, 12
    // then 9 is refused.
    if (!replay.inputs.empty() && input.frame < replay.inputs.back().frame) return wrong("frames out of order");
    if (!(words >> kind)) return wrong("what happened is missing");
    bool read = false;
    if (kind == "keydown" || kind == "keyup") {
      input.kind = kind == "keydown" ? InputKind::keyDown : InputKind::keyUp;
      read = replay_text::readKey(words, input.key);
    } else if (kind == "down" || kind == "move" || kind == "up") {
      input.kind = kind == "down" ? InputKind::pointerDown : kind == "move" ? InputKind::pointerMove : InputKind::pointerUp;
      read = replay_text::readCoordinate(words, input.at.x) && replay_text::readCoordinate(words, input.at.y);
    } else if (kind == "text") {
      input.kind = InputKind::text;
      read = bool(words >> value) && unhex(value, input.text);
    } else {
      return wrong("unknown input " + kind);
    }
    // A word left over damages the line too: "12 down 1 2 3" reads both coordinates, then fails on
    // the 3.
    if (!read || (words >> value)) return wrong("a damaged " + kind + " line");
    replay.inputs.push_back(std::move(input));
  }
  // No single line is at fault here, so the message carries no line number.
  if (!ended) return std::string("the replay is cut short (no \"end\" line)");
  lineNumber = endLine;
  if (!replay.inputs.empty() && replay.lastFrame < replay.inputs.back().frame) return wrong("the end comes before the last input");
  return replay;
}

std::variant<Replay, std::string> readReplayFile(const std::filesystem::path& file) {
  // Binary mode keeps the platform from translating line endings before the parser sees them.
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot open " + file.string();
  return readReplay(in);
}

}  // namespace orvanta::autoplay
