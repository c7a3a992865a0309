// Test tool, not shipped: writes one saved game into a slot of a save folder, as an
// earlier session of the game would have, so a test can start the installed game and
// load it.
//
//   orvanta_test_save FOLDER SLOT NAME STAGE      (STAGE as in "ending", "tower", ...)
#include <iostream>
#include <sstream>
#include <string>

#include "core/game_content.h"
#include "store/file_system.h"
#include "store/manual_executor.h"
#include "store/save_repo.h"

int main(int argc, char** argv) {
  using namespace orvanta;
  if (argc != 5) {
    std::cerr << "usage: orvanta_test_save FOLDER SLOT NAME STAGE\n";
    return 2;
  }
  const int slot = std::stoi(argv[2]);
  GameContent game = GameContent::newGame(argv[3]);
  bool known = false;
  for (GameStage stage : {GameStage::cover, GameStage::field, GameStage::introduction, GameStage::tower, GameStage::shop,
                          GameStage::day, GameStage::ending, GameStage::wallet}) {
    if (toString(stage) == "GameStage." + std::string(argv[4])) game.stage = stage, known = true;
  }
  if (!known || slot < 0 || slot > 2) {
    std::cerr << "orvanta_test_save: no slot " << argv[2] << " or stage " << argv[4] << '\n';
    return 2;
  }
  game.savePosition = slot;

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
