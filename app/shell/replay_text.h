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

std::string hex(const std::string& bytes);
// False (and `bytes` unusable) when `text` is not whole hexadecimal bytes.
bool unhex(const std::string& text, std::string& bytes);
std::string number(float value);

}  // namespace orvanta::replay_text
