// GlobalState: which stage the player is in, and the game being played (absent on the
// cover before a game is started or loaded).
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "game_content.h"
#include "game_stage.h"

namespace orvanta {

struct GlobalState {
  GameStage stage = GameStage::cover;
  std::optional<GameContent> gameContent;

  friend bool operator==(const GlobalState&, const GlobalState&) = default;

  // "GlobalState(stage: GameStage.cover, gameContent: null)".
  std::string toString() const;
};

inline std::ostream& operator<<(std::ostream& out, const GlobalState& state) {
  return out << state.toString();
}

}  // namespace orvanta
