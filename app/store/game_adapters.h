// How the game's record and enumerations are written inside saved values.
//
// Enumerations are one byte, their position in the enumeration; a byte naming no value reads
// as the first value. The record is a field count and then (field index, tagged value) pairs,
// always all eleven fields in one fixed order; on reading the pairs may come in any order, a
// repeated index keeps its last value, and indexes past the last field are skipped, so a
// later version of the game can add fields without breaking this one.
//
// A tower with missing or extra columns (a record edited by hand or cut short) is read as
// the game's five columns, a missing one empty and any other dropped, with one line on the
// console: the tower screen looks up every one of the five.
#pragma once

#include <cstdint>
#include <iostream>

#include "core/game_content.h"
#include "core/game_stage.h"
#include "type_adapter.h"

namespace orvanta {

template <class E, int count>
class EnumAdapter final : public TypedAdapter<E> {
 protected:
  void encode(ValueWriter& out, const E& value) const override;
  E decode(ValueReader& in) const override;
};

using DifficultyAdapter = EnumAdapter<Difficulty, 3>;
using GameStageAdapter = EnumAdapter<GameStage, 8>;
using allGoodsAdapter = EnumAdapter<allGoods, 4>;

class GameContentAdapter final : public TypedAdapter<GameContent> {
 public:
  explicit GameContentAdapter(std::ostream& console) : console_(console) {}

 protected:
  void encode(ValueWriter& out, const GameContent& record) const override;
  GameContent decode(ValueReader& in) const override;

 private:
  std::ostream& console_;
};

// The type ids the game's save file uses; they are part of the file and never change.
enum GameTypeId : int { gameContentTypeId = 1, difficultyTypeId = 2, gameStageTypeId = 3, allGoodsTypeId = 4 };

// `console` hears about records read with their tower mended.
void registerGameAdapters(AdapterRegistry& registry, std::ostream& console = std::cerr);

}  // namespace orvanta
