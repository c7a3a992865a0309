// The words every replay file of the game is written in: its first two lines (what it is
// and which version of the game played it), names and typed text as hexadecimal bytes,
// and coordinates with enough digits to read back the same float. The bot's whole games
// and the player's recorded field days share them.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace orvanta::replay_text {

inline constexpr const char* magic = "orvanta-replay";
inline constexpr int format = 1;

// The game's version, written into every replay; a replay of another version is refused,
// since the same hands would play a different game.
const std::string& gameVersion();

// "orvanta-replay 1" and "game VERSION".
std::string header();
// Reads the two header lines; what is wrong with them, if anything. Counts the lines read.
std::optional<std::string> readHeader(std::istream& in, int& lineNumber);
// Reads the line "FIELD VALUE" into `value`; false when the line is missing or another.
bool readField(std::istream& in, int& lineNumber, const char* field, std::string& value);

// A seed as the files write it: a whole number of 32 bits in decimal digits, nothing else.
std::optional<std::uint32_t> seedNumber(const std::string& text);

// The numbers a replay may hold, so that no file makes the program that plays it wrap a
// count, overflow its clock or open a window no screen has. A file is someone's hands:
// what lies outside these no hands made.
//
// The largest side of a window, in the screen's pixels: the most a window can be made.
inline constexpr int largestWindowSide = 16384;
// How far from the window a pointer may be, in either direction.
inline constexpr float farthest = 1'000'000;
// The most turns (or frames) a replay plays: a week of play at 60 a second.
inline constexpr std::uint64_t mostTurns = 60ull * 60 * 60 * 24 * 7;

// The next word of `words` as a whole number of decimal digits (no sign) up to `most`.
bool readCount(std::istream& words, std::uint64_t& count, std::uint64_t most = mostTurns);
// The next word as a finite number within -farthest..farthest.
bool readCoordinate(std::istream& words, float& value);
// The next word as a key's code.
bool readKey(std::istream& words, std::int32_t& key);
// Whether a window of `width` x `height` at `pixelScale` can be opened: each side at least
// one pixel and at most largestWindowSide, on the screen and in the window's units.
bool windowFits(float width, float height, float pixelScale);

std::string hex(const std::string& bytes);
// False (and `bytes` unusable) when `text` is not whole hexadecimal bytes.
bool unhex(const std::string& text, std::string& bytes);
std::string number(float value);

}  // namespace orvanta::replay_text
