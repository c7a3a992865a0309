// GameProvider: the component that holds the day's things on the field; what is there is
// told by kind by the world's roster (field_roster.h).
#pragma once

#include "engine/world/component.h"
#include "field/game_machine.h"
#include "field/geometry.h"

namespace orvanta {

class GameProvider final : public engine::world::Component {};

// The day's GameMachine, for a component on the field (one outside the field world is a
// programming error: std::logic_error).
GameMachine& gameMachineOf(const engine::world::Component& component);

// The field's rules speak in doubles, the engine draws in floats.
inline engine::Point toPoint(Vec2 v) { return {float(v.x), float(v.y)}; }
inline Vec2 toVec2(engine::Point p) { return {p.x, p.y}; }

}  // namespace orvanta
