// GameProvider: the component that holds the day's roster and hands the day's
// GameMachine to everything below it, also to components added under it later.
#pragma once

#include "engine/world/component.h"
#include "field/game_machine.h"
#include "field/geometry.h"

namespace orvanta {

class GameProvider final : public engine::world::Component {
 public:
  explicit GameProvider(GameMachine& machine) : gameMachine(machine) {}
  GameMachine& gameMachine;
};

// The GameMachine of the nearest provider above `component`; the component must be
// under one (a programming error otherwise: std::logic_error).
GameMachine& gameMachineOf(const engine::world::Component& component);

// The field's rules speak in doubles, the engine draws in floats.
inline engine::Point toPoint(Vec2 v) { return {float(v.x), float(v.y)}; }
inline Vec2 toVec2(engine::Point p) { return {p.x, p.y}; }

}  // namespace orvanta
