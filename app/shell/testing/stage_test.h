// Test fixture only: the game's real stage router in a headless 1280 x 720 window, saving
// into a scratch folder. A test loads a record and the router shows the page of its
// stage, as when a game is loaded from the cover.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "engine/testing/harness.h"
#include "field/testing/recording_music.h"
#include "shell/app_scope.h"
#include "shell/main_page.h"
#include "store/save_repo.h"
#include "store/store_test_support.h"

namespace orvanta::testing {

class StageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saves.init(folder.path());
    harness.advance(100);  // the saves open on the loop
    router = &harness.show<MainPage>(scope);
  }
  // The pages point into the scope: take them down while it is still there.
  void TearDown() override {
    harness.ui().show(nullptr);
    harness.settle();
  }

  GlobalMachine& machine() { return scope.globalMachine(); }
  const GameContent& record() { return *machine().state().gameContent; }

  void load(const GameContent& game) {
    machine().add(GlobalEvent::loadGame(game));
    harness.settle();
  }

  // The latest record the save file holds for each slot, once the writes under way are
  // done.
  std::map<Key, GameContent> savedSlots() {
    harness.advance(100);
    return slotsInFile();
  }
  // The latest record the save file holds for each slot, as it is now.
  std::map<Key, GameContent> slotsInFile() {
    std::map<Key, GameContent> slots;
    for (auto& [key, game] : gameFrames(readFile(BoxFiles::of(folder.path(), SaveRepo::boxName).data))) {
      slots.insert_or_assign(key, game);
    }
    return slots;
  }

  // `name` under the goldens of a screen folder ("story", "tower").
  void expectGolden(const std::string& screens, const std::string& name) {
    auto golden = std::filesystem::path(SCREENS_DIR) / screens / "goldens" / name;
    auto result = engine::testing::compareWithGolden(harness.screenshot(), golden);
    EXPECT_TRUE(result.matches) << name << ": " << result.message;
  }

  TempFolder folder;
  std::ostringstream console;
  engine::testing::Harness harness{{.width = 1280, .height = 720}};
  SaveRepo saves{harness.loop(), platformFileSystem(), console};
  RecordingMusic music;
  AppScope scope{saves, music};
  MainPage* router = nullptr;
};

}  // namespace orvanta::testing
