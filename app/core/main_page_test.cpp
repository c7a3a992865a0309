/*
 * Drives a main page through a real scope and a test window, sending events to the global machine
 * and looking at what is shown. The tests cover the starting page, the page of each listed stage
 * and the reuse of a page while the stage stays the same. Page identity is checked by comparing
 * pointers, since a rebuilt page could show the same title.
 */
#include "core/main_page.h"

#include <gtest/gtest.h>

#include "core/testing/recording_slots.h"
#include "engine/testing/harness.h"

namespace orvanta {
namespace {

class MainPageTest : public ::testing::Test {
 protected:
  RecordingSlots slots;
  // The scope is built from the slots, so they must be declared first; they are then also
  // destroyed after it.
  AppScope scope{slots};
  engine::testing::Harness harness{{.width = 1280, .height = 720}};
  GlobalMachine& machine() { return scope.globalMachine(); }
  void send(GlobalEvent event) {
    machine().add(std::move(event));
    // Lets the window settle after the event, so the checks that follow see the rebuilt page.
    harness.settle();
  }
};

TEST_F(MainPageTest, AFreshStartShowsTheCover) {
  auto& page = harness.show<MainPage>(scope);
  EXPECT_EQ(machine().state(), GlobalState{});
  EXPECT_EQ(page.pageStage(), GameStage::cover);
  EXPECT_TRUE(harness.shows("Cover"));
  // The cover picture is drawn, not an empty screen.
  auto shot = harness.screenshot();
  // Compares points near opposite corners of the 1280 by 720 window; a screen of one plain colour
  // would give equal pixels.
  EXPECT_NE(shot.at(40, 40), shot.at(1240, 680));
}

TEST_F(MainPageTest, EveryStageShowsItsOwnPage) {
  auto& page = harness.show<MainPage>(scope);
  send(GlobalEvent::loadGame(GameContent::newGame("Ann")));
  const std::pair<GameStage, const char*> table[] = {
      {GameStage::field, "Field"}, {GameStage::introduction, "Introduction"}, {GameStage::tower, "Tower"},
      {GameStage::shop, "Shop"},   {GameStage::day, "Day"},                   {GameStage::ending, "Ending"},
      {GameStage::wallet, "Wallet"}, {GameStage::cover, "Cover"},
  };
  for (const auto& [stage, title] : table) {
    // Kept only for comparison: the old page may be gone after the stage changes, so this pointer
    // must not be followed.
    StagePage* before = page.page();
    send(GlobalEvent::changeStage(stage));
    EXPECT_EQ(page.pageStage(), stage) << title;
    EXPECT_NE(page.page(), before) << title << ": a new stage gets a new page";
    EXPECT_TRUE(harness.shows(title)) << title;
    for (const auto& [other, otherTitle] : table) {
      if (other != stage) {
        EXPECT_FALSE(harness.shows(otherTitle)) << title << " also shows " << otherTitle;
      }
    }
  }
}

TEST_F(MainPageTest, ANewStateOfTheSameStageKeepsThePage) {
  auto& page = harness.show<MainPage>(scope);
  send(GlobalEvent::loadGame(GameContent::newGame("Ann")));
  send(GlobalEvent::changeStage(GameStage::shop));
  StagePage* shop = page.page();
  ASSERT_NE(shop, nullptr);

  send(GlobalEvent::updateMoney(125));
  // Shows that the event did change the state, so the unchanged page below is not just the result
  // of an ignored event.
  ASSERT_EQ(machine().state().gameContent->money, 125);
  EXPECT_EQ(page.page(), shop);
  send(GlobalEvent::changeStage(GameStage::shop));
  EXPECT_EQ(page.page(), shop) << "entering the stage shown again does not reset it";
  EXPECT_TRUE(harness.shows("Shop"));
}

}  // namespace
}  // namespace orvanta
