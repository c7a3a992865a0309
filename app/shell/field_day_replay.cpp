/*
 * Turns a recorded field day into lines of text and back. writeFieldDay puts down the header,
 * window, seed and starting record, then the turn times, the inputs through inputLine, and for an
 * ended day its last turn and any saved record. readFieldDay takes them in that order, passes each
 * input line to readInput, and returns either the day or a sentence on the first thing wrong.
 * inputLine and readInput are two halves of one format, so a change to one needs the same change
 * in the other.
 */
#include "shell/field_day_replay.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "shell/replay_text.h"

namespace orvanta {

namespace {

using replay_text::hex;
using replay_text::number;
using replay_text::readCoordinate;
using replay_text::readCount;
using replay_text::readKey;
using replay_text::unhex;

constexpr const char* kFieldDay = "field-day";
constexpr std::size_t kStepsPerLine = 16;
// The longest a recorded day may have lasted, in microseconds: a year, so that the clock of
// the day played again stays far from overflowing however the file spreads it over its turns.
constexpr std::uint64_t kLongestDayUs = 365ull * 24 * 60 * 60 * 1'000'000;


// Each key brings its own leading space, so the result is appended straight after the event's key
// and an empty set adds nothing.
std::string held(const engine::KeySet& keys) {
  std::string out;
  for (engine::Key k : keys) out += ' ' + std::to_string(k);
  return out;
}

// One input line after its turn number; false when it is not one.
bool readInput(std::istringstream& words, const std::string& kind, float pixelScale, FieldDayReplay::Input& input) {
  // Takes a word from the line to find out, so it has to come last, after the values are read.
  auto finished = [&] {
    std::string more;
    return !(words >> more);
  };
  if (kind == "keydown" || kind == "keyup") {
    engine::KeyEvent key;
    key.down = kind == "keydown";
    if (!readKey(words, key.key)) return false;
    // The loop ends at the first failed read, whether the words ran out or one was no key. The
    // check for the end of the line afterwards accepts only the former.
    for (engine::Key k; readKey(words, k);) key.pressed.insert(k);
    if (!words.eof()) return false;
    input.event = key;
    return true;
  }
  if (kind == "down" || kind == "move" || kind == "up") {
    engine::PointerEvent pointer;
    pointer.phase = kind == "down" ? engine::PointerPhase::down
                    : kind == "move" ? engine::PointerPhase::move
                                     : engine::PointerPhase::up;
    if (!readCoordinate(words, pointer.x) || !readCoordinate(words, pointer.y) || !finished()) return false;
    input.event = pointer;
    return true;
  }
  if (kind == "wheel") {
    engine::WheelEvent wheel;
    if (!readCoordinate(words, wheel.x) || !readCoordinate(words, wheel.y) || !readCoordinate(words, wheel.dx) ||
        !readCoordinate(words, wheel.dy) || !finished()) {
      return false;
    }
    input.event = wheel;
    return true;
  }
  if (kind == "text") {
    std::string value, text;
    if (!(words >> value) || !unhex(value, text) || !finished()) return false;
    input.event = engine::TextInputEvent{text};
    return true;
  }
  if (kind == "focus") {
    int gained = 0;
    if (!(words >> gained) || (gained != 0 && gained != 1) || !finished()) return false;
    input.event = engine::FocusEvent{gained == 1};
    return true;
  }
  if (kind == "stick") {
    engine::StickEvent stick;
    // A stick leans at most all the way, each way.
    if (!readCoordinate(words, stick.x) || !readCoordinate(words, stick.y) || std::abs(stick.x) > 1 ||
        std::abs(stick.y) > 1 || !finished()) {
      return false;
    }
    input.event = stick;
    return true;
  }
  // The new size is kept beside the event, in resizedTo. It must pass the same test as the day's
  // first window, which is why the scale is handed down to here.
  if (kind == "resize") {
    input.event = engine::ResizeEvent{};
    return readCoordinate(words, input.resizedTo.width) && readCoordinate(words, input.resizedTo.height) &&
           replay_text::windowFits(input.resizedTo.width, input.resizedTo.height, pixelScale) && finished();
  }
  return false;
}

}  // namespace

// With key 65 going down in turn 12 and being the one key held, the line is "12 keydown 65 65". A
// close request gives an empty string, without turn number or line break, so callers can write the
// result unchecked.
std::string inputLine(std::uint64_t turn, const engine::InputEvent& event, engine::Size resizedTo) {
  std::string line = std::to_string(turn) + ' ';
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, engine::KeyEvent>) {
          line += (e.down ? "keydown " : "keyup ") + std::to_string(e.key) + held(e.pressed);
        } else if constexpr (std::is_same_v<E, engine::PointerEvent>) {
          line += e.phase == engine::PointerPhase::down ? "down " : e.phase == engine::PointerPhase::move ? "move " : "up ";
          line += number(e.x) + ' ' + number(e.y);
        } else if constexpr (std::is_same_v<E, engine::WheelEvent>) {
          line += "wheel " + number(e.x) + ' ' + number(e.y) + ' ' + number(e.dx) + ' ' + number(e.dy);
        } else if constexpr (std::is_same_v<E, engine::TextInputEvent>) {
          // As hex the typed text is one word, whatever spaces or line breaks it holds.
          line += "text " + hex(e.text);
        } else if constexpr (std::is_same_v<E, engine::FocusEvent>) {
          line += e.gained ? "focus 1" : "focus 0";
        } else if constexpr (std::is_same_v<E, engine::StickEvent>) {
          line += "stick " + number(e.x) + ' ' + number(e.y);
        } else if constexpr (std::is_same_v<E, engine::ResizeEvent>) {
          line += "resize " + number(resizedTo.width) + ' ' + number(resizedTo.height);
        } else {
          line.clear();  // a close request ends the day, it is no input of it
        }
      },
      event);
  if (!line.empty()) line += '\n';
  return line;
}

// A day written with `ended` false has no "end" line, and readFieldDay refuses it as cut short.
// The saved record is left out as well then, for it may only follow the end.
void writeFieldDay(std::ostream& out, const FieldDayReplay& day, bool ended) {
  out << replay_text::header() << kFieldDay << '\n'
      << "window " << day.width << ' ' << day.height << ' ' << number(day.pixelScale) << '\n'
      << "seed " << day.seed << '\n'
      << "record " << hex(encodeRecord(day.start)) << '\n';
  // Twenty turn times make two lines: "steps" with sixteen numbers, then "steps" with four. The
  // second condition closes a last line that is not full.
  for (std::size_t i = 0; i < day.stepsUs.size(); ++i) {
    out << (i % kStepsPerLine == 0 ? "steps " : " ") << day.stepsUs[i];
    if (i % kStepsPerLine == kStepsPerLine - 1 || i + 1 == day.stepsUs.size()) out << '\n';
  }
  for (const auto& input : day.inputs) out << inputLine(input.turn, input.event, input.resizedTo);
  if (!ended) return;
  out << "end " << day.lastTurn << '\n';
  if (day.saved) out << "saved " << hex(encodeRecord(*day.saved)) << '\n';
}

std::variant<FieldDayReplay, std::string> readFieldDay(std::istream& in) {
  FieldDayReplay day;
  int lineNumber = 0;
  auto wrong = [&](const std::string& why) { return "line " + std::to_string(lineNumber) + ": " + why; };
  if (auto wrongHeader = replay_text::readHeader(in, lineNumber)) return *wrongHeader;

  std::string line;
  auto next = [&] {
    // Counted before reading, so that a complaint about a missing line names the place where it
    // should have stood.
    ++lineNumber;
    return bool(std::getline(in, line));
  };
  if (!next() || line != kFieldDay) return wrong("not a recorded field day");
  {
    // The result needs no check: with nothing left to read, `line` is empty or still holds the
    // line before, and neither passes as a window line.
    next();
    std::istringstream words(line);
    std::string name, more;
    if (!(words >> name >> day.width >> day.height >> day.pixelScale) || name != "window" || (words >> more)) {
      return wrong("the window's size is missing or damaged");
    }
    if (!replay_text::windowFits(float(day.width), float(day.height), day.pixelScale)) {
      return wrong("a window of " + std::to_string(day.width) + " x " + std::to_string(day.height) + " at a scale of " +
                   number(day.pixelScale) + " cannot be opened (each side 1 to " +
                   std::to_string(replay_text::largestWindowSide) + " pixels)");
    }
  }
  std::string value;
  if (!replay_text::readField(in, lineNumber, "seed", value)) return wrong("the day's seed is missing");
  if (auto seed = replay_text::seedNumber(value)) day.seed = *seed;
  else return wrong("the day's seed is not a number: " + value);
  std::string bytes;
  std::optional<GameContent> start;
  if (!replay_text::readField(in, lineNumber, "record", value) || !unhex(value, bytes) || !(start = decodeRecord(bytes))) {
    return wrong("the record the day began from is missing or damaged");
  }
  day.start = *start;

  bool ended = false;
  int endLine = 0;
  std::uint64_t dayUs = 0;
  while (next()) {
    std::istringstream words(line);
    std::string first, kind;
    if (!(words >> first)) return wrong("an empty line");
    if (ended) {
      // `bytes` still holds the record the day began from. A second "saved" line is refused
      // because day.saved is already set.
      bytes.clear();
      if (first != "saved" || day.saved || !(words >> value) || !unhex(value, bytes) || !(day.saved = decodeRecord(bytes))) {
        return wrong("only the saved record may follow the end");
      }
      continue;
    }
    if (first == "steps") {
      if (!day.inputs.empty()) return wrong("the steps come before the inputs");
      for (std::string step; words >> step;) {
        std::istringstream stepText(step);
        std::uint64_t us = 0;
        // Looked for in the text itself, since the number is read as unsigned and has no room for
        // a sign.
        if (step[0] == '-') return wrong("a step back in time");
        if (!readCount(stepText, us, std::numeric_limits<std::uint64_t>::max())) {
          return wrong("a damaged steps line: " + step);
        }
        // Written as a subtraction because dayUs never passes the limit, while dayUs + us could
        // wrap round for a huge step and slip through. It also keeps each step small enough for
        // the signed type it is stored in.
        if (us > kLongestDayUs - dayUs) return wrong("the day lasts longer than a year");
        // Tested before the step is added, so the list may reach mostTurns + 1 entries: turns 0 up
        // to mostTurns.
        if (day.stepsUs.size() > replay_text::mostTurns) return wrong("more turns than a week of play");
        dayUs += us;
        day.stepsUs.push_back(std::int64_t(us));
      }
      continue;
    }
    if (first == "end") {
      if (!readCount(words, day.lastTurn) || (words >> kind)) {
        return wrong("\"end\" needs the last turn, a whole number up to " + std::to_string(replay_text::mostTurns));
      }
      ended = true;
      endLine = lineNumber;
      continue;
    }
    FieldDayReplay::Input input;
    std::istringstream turnText(first);
    if (!readCount(turnText, input.turn)) return wrong("a turn number was expected, not " + first);
    // Equal numbers are allowed, as one turn can bring several inputs. With the order kept,
    // checking the last input against the day's end covers them all.
    if (!day.inputs.empty() && input.turn < day.inputs.back().turn) return wrong("turns out of order");
    if (!(words >> kind)) return wrong("what happened is missing");
    if (!readInput(words, kind, day.pixelScale, input)) return wrong("a damaged or unknown input: " + line);
    day.inputs.push_back(std::move(input));
  }
  if (!ended) return std::string("the recorded day is cut short (no \"end\" line)");
  // Reading may have gone on to a "saved" line; what follows is about the "end" line, so its
  // number is put back for the message.
  lineNumber = endLine;
  // The last turn is at most mostTurns, so the count of turns cannot wrap.
  if (day.stepsUs.size() != day.lastTurn + 1) {
    return wrong("the day has " + std::to_string(day.stepsUs.size()) + " turn times for " +
                 std::to_string(day.lastTurn + 1) + " turns");
  }
  if (!day.inputs.empty() && day.inputs.back().turn > day.lastTurn) return wrong("an input after the end");
  return day;
}

std::variant<FieldDayReplay, std::string> readFieldDayFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot open " + file.string();
  return readFieldDay(in);
}

// Goes by the third line alone, so a file that passes may still be refused by readFieldDayFile.
// One that is missing or has fewer than three lines gives false.
bool isFieldDayFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  for (int i = 0; i < 3 && std::getline(in, line); ++i) {
    if (i == 2) return line == kFieldDay;
  }
  return false;
}

}  // namespace orvanta
