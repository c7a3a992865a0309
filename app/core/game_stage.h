// The enumerations stored in a game record. Their order is the number written to the
// save file, so values are only ever appended, never reordered.
#pragma once

#include <ostream>
#include <string>

namespace orvanta {

// The top-level stages; the router shows one screen per stage.
enum class GameStage { cover, field, introduction, tower, shop, day, ending, wallet };

enum class Difficulty { simple, real, tough };

// The shop goods a player can own.
enum class allGoods { Shoe, Jacket, Phone, Basket };

// Text forms as the game prints them: "GameStage.shop", "Difficulty.real", "allGoods.Shoe".
std::string toString(GameStage stage);
std::string toString(Difficulty difficulty);
std::string toString(allGoods good);

inline std::ostream& operator<<(std::ostream& out, GameStage v) { return out << toString(v); }
inline std::ostream& operator<<(std::ostream& out, Difficulty v) { return out << toString(v); }
inline std::ostream& operator<<(std::ostream& out, allGoods v) { return out << toString(v); }

}  // namespace orvanta
