// A save that fails on a full disk, as the player meets it: the notice over the stage with
// the disk's reason, kept until "OK" or until a save reaches the disk; the file and the
// slot lists keep what was saved before; the next save writes the whole record again.
#include "shell/save_notice.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "field/testing/recording_music.h"
#include "screens/story/shop_page.h"
#include "shell/app_scope.h"
#include "shell/main_page.h"
#include "store/store_test_support.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;

class SaveNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saves.init(folder.path());
    harness.advance(100);
    router = &harness.show<MainPage>(scope);
    GameContent game = GameContent::newGame("Ann");
    game.stage = GameStage::shop;
    game.savePosition = 0;
    game.money = 20;
    scope.globalMachine().add(GlobalEvent::loadGame(game));
    harness.settle();
    ASSERT_NE(dynamic_cast<ShopPage*>(router->page()), nullptr);
  }
  void TearDown() override {
    harness.ui().show(nullptr);
    harness.settle();
  }
  void buy(std::string_view goods) {
    harness.tap(goods);
    harness.settle();
    harness.tap("Purchase");
    harness.settle();
    harness.advance(100);  // the write runs on the loop
  }
  // The slot as the file holds it, and as the slot lists are told it.
  GameContent inFile() {
    std::optional<GameContent> last;
    for (auto& [key, game] : gameFrames(readFile(BoxFiles::of(folder.path(), SaveRepo::boxName).data))) {
      if (key == Key{std::string("0")}) last = game;
    }
    EXPECT_TRUE(last);
    EXPECT_EQ(saves.getGame(0), last) << "the slot lists would show a save the file does not hold";
    return last.value_or(GameContent{});
  }
  bool noticeShown() { return harness.shows(SaveNotice::title); }

  TempFolder folder;
  std::ostringstream console;
  engine::testing::Harness harness{{.width = 1280, .height = 720}};
  TestDisk* disk = new TestDisk;  // owned by the saves
  SaveRepo saves{harness.loop(), std::unique_ptr<FileSystem>(disk), console};
  RecordingMusic music;
  AppScope scope{saves, music};
  MainPage* router = nullptr;
};

TEST_F(SaveNoticeTest, AFullDiskIsToldUntilOkAndTheNextSaveWritesTheWholeRecord) {
  buy("Shoe");
  EXPECT_FALSE(noticeShown());
  ASSERT_TRUE(inFile().goods.at(allGoods::Shoe));

  disk->failWrites = 1000;
  buy("Jacket");
  EXPECT_TRUE(noticeShown());
  EXPECT_TRUE(harness.shows("Could not write: No space left on device")) << "the disk's own reason";
  EXPECT_TRUE(harness.shows(SaveNotice::keptBefore));
  EXPECT_FALSE(inFile().goods.at(allGoods::Jacket)) << "the save from before stays";
  EXPECT_TRUE(inFile().goods.at(allGoods::Shoe));
  harness.advance(60'000);
  EXPECT_TRUE(noticeShown()) << "it stays until the player has seen it";
  EXPECT_TRUE(harness.shows("your saving: $12.50")) << "the game goes on beneath it";

  harness.tap("OK");
  harness.settle();
  EXPECT_FALSE(noticeShown());
  buy("Phone");
  EXPECT_TRUE(noticeShown()) << "a new failure is told again";
  // By keyboard: Shift+Tab goes round to the notice's "OK", the last button on screen.
  harness.keyDown(SDLK_LSHIFT);
  harness.press(SDLK_TAB);
  harness.keyUp(SDLK_LSHIFT);
  harness.press(SDLK_RETURN);
  harness.settle();
  EXPECT_FALSE(noticeShown()) << "not dismissed by keyboard";

  disk->failWrites = 0;
  buy("Basket");
  EXPECT_FALSE(noticeShown());
  const GameContent saved = inFile();
  for (auto goods : {allGoods::Shoe, allGoods::Jacket, allGoods::Phone, allGoods::Basket}) {
    EXPECT_TRUE(saved.goods.at(goods)) << "the whole record reaches the disk with the next save";
  }
  EXPECT_EQ(saved.money, 5.5);
}

TEST_F(SaveNoticeTest, ASaveThatReachesTheDiskTakesTheNoticeAwayAndPressesPassBesideIt) {
  disk->failWrites = 1000;
  buy("Shoe");
  ASSERT_TRUE(noticeShown());
  buy("Basket");
  EXPECT_TRUE(scope.globalMachine().state().gameContent->goods.at(allGoods::Basket))
      << "the shop beside the notice still takes presses";

  disk->failWrites = 0;
  harness.tap("Quit");
  harness.settle();
  harness.advance(100);
  EXPECT_FALSE(noticeShown()) << "the game is on the disk again: nothing left to tell";
  EXPECT_EQ(inFile().stage, GameStage::tower);
}

TEST_F(SaveNoticeTest, LooksInBothLayouts) {
  disk->failWrites = 1000;
  buy("Shoe");
  for (const char* name : {"shop_save_failed.png", "shop_save_failed_portrait.png"}) {
    auto golden = std::filesystem::path(SCREENS_DIR) / "story" / "goldens" / name;
    auto result = engine::testing::compareWithGolden(harness.screenshot(), golden);
    EXPECT_TRUE(result.matches) << name << ": " << result.message;
    harness.resize(600, 900);
    harness.settle();
  }
}

}  // namespace
}  // namespace orvanta
