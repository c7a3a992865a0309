// SaveSlots: where the global machine writes the game record. The save repository
// implements it over the save file; tests use a recording double.
#pragma once

#include <optional>

#include "game_content.h"

namespace orvanta {

class SaveSlots {
 public:
  virtual ~SaveSlots() = default;
  // The record in slot `position`, or nothing for an empty slot.
  virtual std::optional<GameContent> getGame(int position) = 0;
  // Replaces the record in slot `position`. Started, not awaited.
  virtual void saveGame(int position, GameContent record) = 0;
};

}  // namespace orvanta
