// One whole day through the real router: the field stage from a saved record, a walk down
// to the portal, "Yes", the summary's "OK", and the next stage with the day's money,
// health and blocks in the record and in the save file.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/testing/harness.h"
#include "field/testing/recording_music.h"
#include "screens/field/day_summary.h"
#include "screens/field/field_game_page.h"
#include "shell/main_page.h"
#include "store/save_repo.h"
#include "store/store_test_support.h"

namespace orvanta {
namespace {

struct FieldDay : ::testing::Test {
  testing::TempFolder folder;
  std::ostringstream console;
  engine::testing::Harness h{{.width = 1280, .height = 720}};
  SaveRepo saves{h.loop(), platformFileSystem(), console};
  RecordingMusic music;
  AppScope scope{saves, music};
  MainPage* router = nullptr;

  void SetUp() override {
    saves.init(folder.path());
    router = &h.show<MainPage>(scope);
  }
  void TearDown() override {
    h.ui().show(nullptr);
    h.settle();
  }
  GlobalMachine& global() { return scope.globalMachine(); }
  FieldGamePage* field() { return dynamic_cast<FieldGamePage*>(router->page()); }
  std::optional<GameContent> savedSlot(const std::string& key) {
    std::optional<GameContent> last;
    for (auto& [k, game] : testing::gameFrames(testing::readFile(BoxFiles::of(folder.path(), SaveRepo::boxName).data))) {
      if (k == Key{key}) last = game;
    }
    return last;
  }
};

TEST_F(FieldDay, FromTheFieldThroughThePortalAndTheSummaryToTheShop) {
  GameContent record = GameContent::newGame("Ann");
  record.difficulty = Difficulty::simple;
  record.stage = GameStage::field;
  record.savePosition = 2;
  record.health = 0.5;
  record.hintShown.set(GameStage::field, true);
  record.blocks = {{4, 1}};
  global().add(GlobalEvent::loadGame(record));
  h.advance(100);
  ASSERT_NE(field(), nullptr);
  // Blocks in the bag: a kind the record has, and one it has not.
  for (int kind : {4, 4, 6}) field()->gameMachine().add(GameEvent::pick(PickableItem::building(kind, 4)));

  // The portal stands right below the start: walking down reaches it within seconds.
  h.keyDown(SDLK_DOWN);
  for (int ms = 0; ms < 5000 && !field()->game().hasOverlay("Leave"); ms += 50) h.advance(50);
  h.keyUp(SDLK_DOWN);
  ASSERT_TRUE(field()->game().hasOverlay("Leave"));
  h.advance(100);
  EXPECT_TRUE(field()->game().paused());
  h.tap("Yes");
  h.advance(100);
  const DaySummary day = DaySummary::of(field()->gameMachine().state(), record);
  ASSERT_GE(day.blocks.valueOr(4, 0), 2);
  ASSERT_GE(day.blocks.valueOr(6, 0), 1);
  EXPECT_TRUE(h.shows("saving: " + dollars(day.saving)));
  h.tap("OK");
  h.advance(500);

  EXPECT_EQ(router->pageStage(), GameStage::shop);
  const GameContent& now = *global().state().gameContent;
  EXPECT_EQ(now.stage, GameStage::shop);
  EXPECT_EQ(now.money, day.saving);
  EXPECT_EQ(now.health, 1.0);
  // The day's blocks are added to those the record had.
  for (const auto& [kind, count] : day.blocks) EXPECT_EQ(now.blocks.valueOr(kind, 0), record.blocks.valueOr(kind, 0) + count) << kind;
  EXPECT_EQ(saves.status().lastWriteFailure, std::nullopt);
  EXPECT_EQ(savedSlot("2"), now);
}

}  // namespace
}  // namespace orvanta
