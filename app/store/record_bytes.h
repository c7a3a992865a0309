// A game record as the bytes the save file holds under a slot's key, apart from any box:
// what a recorded field day carries of the record it started from, and compares with the
// record it ends with.
#pragma once

#include <optional>
#include <string>

#include "core/game_content.h"

namespace orvanta {

std::string encodeRecord(const GameContent& record);
// The record `bytes` hold; none when they hold anything else, or more after it.
std::optional<GameContent> decodeRecord(const std::string& bytes);

}  // namespace orvanta
