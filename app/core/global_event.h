// GlobalEvent: everything a screen can ask of the global machine, as one closed set of
// fourteen small values. Build them with the functions named after them:
//
//   machine.add(GlobalEvent::changeStage(GameStage::tower));
//   machine.add(GlobalEvent::dayPass());
//
// Events compare by value (maps entry by entry) and print as
// "GlobalEvent.changeStage(stage: GameStage.tower)".
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>

#include "game_content.h"
#include "game_stage.h"
#include "goods.h"
#include "ordered_map.h"

namespace orvanta {

struct GlobalEvent {
  using Counts = OrderedMap<std::int64_t, std::int64_t>;

  struct Name {
    std::string name;
    friend bool operator==(const Name&, const Name&) = default;
  };
  struct SetDifficulty {
    Difficulty difficulty;
    friend bool operator==(const SetDifficulty&, const SetDifficulty&) = default;
  };
  struct ChangeStage {
    GameStage stage;
    friend bool operator==(const ChangeStage&, const ChangeStage&) = default;
  };
  // The stock per block kind as the tower screen leaves it.
  struct UpdateBlock {
    Counts blocks;
    friend bool operator==(const UpdateBlock&, const UpdateBlock&) = default;
  };
  // The height per tower column as the tower screen leaves it.
  struct UpdateTower {
    Counts towerbuilt;
    friend bool operator==(const UpdateTower&, const UpdateTower&) = default;
  };
  // Blocks brought home from the field, added to the stock.
  struct AddBlock {
    Counts blocks;
    friend bool operator==(const AddBlock&, const AddBlock&) = default;
  };
  struct DayPass {
    friend bool operator==(const DayPass&, const DayPass&) = default;
  };
  struct SetSavePosition {
    std::int64_t position;
    friend bool operator==(const SetSavePosition&, const SetSavePosition&) = default;
  };
  struct UpdateMoney {
    double money;
    friend bool operator==(const UpdateMoney&, const UpdateMoney&) = default;
  };
  struct Purchase {
    Goods good;
    friend bool operator==(const Purchase&, const Purchase&) = default;
  };
  struct Quit {
    friend bool operator==(const Quit&, const Quit&) = default;
  };
  struct UpdateHealth {
    double health;
    friend bool operator==(const UpdateHealth&, const UpdateHealth&) = default;
  };
  struct LoadGame {
    GameContent game;
    friend bool operator==(const LoadGame&, const LoadGame&) = default;
  };
  struct FinishTutorial {
    GameStage stage;
    friend bool operator==(const FinishTutorial&, const FinishTutorial&) = default;
  };

  using Variant = std::variant<Name, SetDifficulty, ChangeStage, UpdateBlock, UpdateTower,
                               AddBlock, DayPass, SetSavePosition, UpdateMoney, Purchase, Quit,
                               UpdateHealth, LoadGame, FinishTutorial>;

  static GlobalEvent name(std::string name) { return {Name{std::move(name)}}; }
  static GlobalEvent difficulty(Difficulty difficulty) { return {SetDifficulty{difficulty}}; }
  static GlobalEvent changeStage(GameStage stage) { return {ChangeStage{stage}}; }
  static GlobalEvent updateBlock(Counts blocks) { return {UpdateBlock{std::move(blocks)}}; }
  static GlobalEvent updateTower(Counts towerbuilt) { return {UpdateTower{std::move(towerbuilt)}}; }
  static GlobalEvent addBlock(Counts blocks) { return {AddBlock{std::move(blocks)}}; }
  static GlobalEvent dayPass() { return {DayPass{}}; }
  static GlobalEvent setSavePosition(std::int64_t position) { return {SetSavePosition{position}}; }
  static GlobalEvent updateMoney(double money) { return {UpdateMoney{money}}; }
  static GlobalEvent purchase(Goods good) { return {Purchase{std::move(good)}}; }
  static GlobalEvent quit() { return {Quit{}}; }
  static GlobalEvent updateHealth(double health) { return {UpdateHealth{health}}; }
  static GlobalEvent loadGame(GameContent game) { return {LoadGame{std::move(game)}}; }
  static GlobalEvent finishTutorial(GameStage stage) { return {FinishTutorial{stage}}; }

  Variant value;

  friend bool operator==(const GlobalEvent&, const GlobalEvent&) = default;

  // "GlobalEvent.dayPass()", "GlobalEvent.changeStage(stage: GameStage.tower)".
  std::string toString() const;
};

inline std::ostream& operator<<(std::ostream& out, const GlobalEvent& event) {
  return out << event.toString();
}

}  // namespace orvanta
