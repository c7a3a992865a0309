/*
 * Writes and parses the words of a replay file, refusing those that are malformed or out of range.
 * The number readers take one whitespace-separated word from the stream and must use it up, so
 * "12x" fails instead of reading as 12. Callers therefore read a line's words in order and stop at
 * the first false. The header goes through readField, which moves on the caller's line number, so
 * that an error can name its line.
 */
#include "shell/replay_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "orvanta_version.h"

namespace orvanta::replay_text {

const std::string& gameVersion() {
  static const std::string version = ORVANTA_VERSION;
  return version;
}

std::string header() {
  return std::string(magic) + ' ' + std::to_string(format) + "\ngame " + gameVersion() + '\n';
}

// The line is counted before it is read, so a missing line is reported under the number it would
// have had. The last read has to fail: "game 0.1.0 x" is refused for its third word.
bool readField(std::istream& in, int& lineNumber, const char* field, std::string& value) {
  ++lineNumber;
  std::string line, name;
  if (!std::getline(in, line)) return false;
  std::istringstream words(line);
  return words >> name >> value && name == field && !(words >> name);
}

std::optional<std::string> readHeader(std::istream& in, int& lineNumber) {
  std::string value;
  if (!readField(in, lineNumber, magic, value)) {
    return std::string("not a replay of this game (it does not begin with \"") + magic + "\")";
  }
  auto wrong = [&](const std::string& why) { return "line " + std::to_string(lineNumber) + ": " + why; };
  // Compared as text, so "01" is refused although it is the same number.
  if (value != std::to_string(format)) {
    return wrong("replay format " + value + ", this program reads format " + std::to_string(format));
  }
  if (!readField(in, lineNumber, "game", value)) return wrong("the game's version is missing");
  if (value != gameVersion()) {
    return wrong("recorded with version " + value + " of the game, this is version " + gameVersion());
  }
  return std::nullopt;
}

std::optional<std::uint32_t> seedNumber(const std::string& text) {
  std::uint32_t seed = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, seed);
  // "4294967296" sets the error, being one past 32 bits; "12 " stops before the end.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return seed;
}

namespace {

// The next word of `words` read whole by from_chars, which takes no "+", no "-" for an
// unsigned number, and says when the number does not fit.
template <class T>
bool readWord(std::istream& words, T& value) {
  std::string word;
  if (!(words >> word)) return false;
  const char* end = word.data() + word.size();
  auto [stop, error] = std::from_chars(word.data(), end, value);
  return error == std::errc() && stop == end;
}

#ifdef __EMSCRIPTEN__
// The browser build's C++ library reads no floating-point number with from_chars: strtof,
// held to what from_chars takes (no "+", no hexadecimal; a word holds no space).
bool readWord(std::istream& words, float& value) {
  std::string word;
  if (!(words >> word)) return false;
  if (word.empty() || word[0] == '+' || word.find_first_of("xX") != std::string::npos) return false;
  // strtof sets errno only on failure, so an older error would otherwise refuse a good number.
  errno = 0;
  char* stop = nullptr;
  value = std::strtof(word.c_str(), &stop);
  return errno == 0 && stop == word.c_str() + word.size();
}
#endif

}  // namespace

bool readCount(std::istream& words, std::uint64_t& count, std::uint64_t most) {
  return readWord(words, count) && count <= most;
}

bool readCoordinate(std::istream& words, float& value) {
  return readWord(words, value) && std::isfinite(value) && std::abs(value) <= farthest;
}

bool readKey(std::istream& words, std::int32_t& key) { return readWord(words, key); }

// Scaled sides are rounded before the check: a side of 10000 at scale 2 gives 20000 and is
// refused, and a side of 1 at 0.4 rounds to 0 and is refused too.
bool windowFits(float width, float height, float pixelScale) {
  auto fits = [](float side) { return side >= 1 && side <= float(largestWindowSide); };
  return std::isfinite(pixelScale) && pixelScale > 0 && fits(width) && fits(height) &&
         fits(std::round(width * pixelScale)) && fits(std::round(height * pixelScale));
}

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // With a signed char, a byte from 0x80 up would shift to a negative index. 0xe9 gives digits 14
  // and 9, "e9".
  for (unsigned char c : bytes) out += digits[c >> 4], out += digits[c & 15];
  return out;
}

bool unhex(const std::string& text, std::string& bytes) {
  if (text.size() % 2) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // "4g" parses as 4 without an error, and only the end position shows that the second digit is
    // bad.
    if (error != std::errc() || end != text.data() + i + 2) return false;
    bytes += char(value);
  }
  return true;
}

// Nine significant digits tell any two floats apart: 0.1f is written "0.100000001" and reads back
// the same.
std::string number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", double(value));
  return buffer;
}

}  // namespace orvanta::replay_text
