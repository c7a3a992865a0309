// Test tool, not shipped: writes one saved game into a slot of a save folder, as an
// earlier session of the game would have, so a test can start the installed game and
// load it.
//
//   orvanta_test_save FOLDER SLOT NAME STAGE [SETTING ...]   (STAGE as in "ending", "tower")
//
// Settings change the new game before it is saved:
//   money=7.5   day=3   block4=2 (two of block kind 4)   tower2=6 (the tower's third column
//   six layers high)   hint=tower (its tutorial read)
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "core/game_content.h"
#include "store/file_system.h"
#include "store/manual_executor.h"
#include "store/save_repo.h"

namespace {

std::optional<orvanta::GameStage> parseStage(const std::string& name) {
  using orvanta::GameStage;
  for (GameStage stage : {GameStage::cover, GameStage::field, GameStage::introduction, GameStage::tower, GameStage::shop,
                          GameStage::day, GameStage::ending, GameStage::wallet}) {
    if (toString(stage) == "GameStage." + name) return stage;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvanta;
  if (argc < 5) {
    std::cerr << "usage: orvanta_test_save FOLDER SLOT NAME STAGE [money=M] [day=D] [blockK=N] [towerC=H] [hint=STAGE]\n";
    return 2;
  }
  const int slot = std::stoi(argv[2]);
  GameContent game = GameContent::newGame(argv[3]);
  const auto stage = parseStage(argv[4]);
  if (stage) game.stage = *stage;
  if (!stage || slot < 0 || slot > 2) {
    std::cerr << "orvanta_test_save: no slot " << argv[2] << " or stage " << argv[4] << '\n';
    return 2;
  }
  game.savePosition = slot;
  for (int i = 5; i < argc; ++i) {
    const std::string setting = argv[i];
    const std::size_t equals = setting.find('=');
    const std::string name = setting.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : setting.substr(equals + 1);
    if (name == "money") {
      game.money = std::stod(value);
    } else if (name == "day") {
      game.day = std::stoll(value);
    } else if (name.starts_with("block") && name.size() > 5) {
      game.blocks.set(std::stoll(name.substr(5)), std::stoll(value));
    } else if (name.starts_with("tower") && name.size() > 5) {
      game.builtTower.set(std::stoll(name.substr(5)), std::stoll(value));
    } else if (name == "hint" && parseStage(value)) {
      game.hintShown.set(*parseStage(value), true);
    } else {
      std::cerr << "orvanta_test_save: no setting " << setting << '\n';
      return 2;
    }
  }

  ManualExecutor executor;
  std::ostringstream console;
  SaveRepo saves(executor, platformFileSystem(), console);
  saves.init(argv[1]);
  saves.saveGame(slot, game);
  executor.runAll();
  if (saves.status().availability != SaveRepo::Availability::ready || saves.status().lastWriteFailure) {
    std::cerr << "orvanta_test_save: " << saves.status().reason << saves.status().lastWriteFailure.value_or("") << '\n';
    return 1;
  }
  return 0;
}
