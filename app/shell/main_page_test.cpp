/*
 * Runs the real MainPage in a test harness, with a real save repository in a temporary folder and
 * a music double that records its calls. The tests send events to the GlobalMachine, let the
 * harness settle and then look at which page the router holds and what is on screen. They cover
 * which page belongs to which stage, when a page is kept or replaced, and what must be let go when
 * the stage changes under a held press or an open dialog.
 */
#include "shell/main_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "shell/placeholder_page.h"
#include "engine/testing/harness.h"
#include "field/testing/recording_music.h"
#include "screens/field/field_game_page.h"
#include "screens/story/cover_page.h"
#include "screens/story/day_page.h"
#include "screens/story/ending_page.h"
#include "screens/story/introduction_page.h"
#include "screens/story/shop_page.h"
#include "screens/tower/build_tower_page.h"
#include "store/save_repo.h"
#include "store/store_test_support.h"

namespace orvanta {
namespace {

// The order of the members matters: `saves` is built from the harness's loop and `console`, and
// `scope` from `saves` and `music`, so each must come after what it uses. Destruction runs the
// other way, which takes `scope` away before `harness`; TearDown therefore removes the screen
// first.
class MainPageTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  std::ostringstream console;
  engine::testing::Harness harness{{.width = 1280, .height = 720}};
  SaveRepo saves{harness.loop(), platformFileSystem(), console};
  RecordingMusic music;
  AppScope scope{saves, music};

  void SetUp() override { saves.init(folder.path()); }
  // The pages point into the scope: take them down while it is still there.
  void TearDown() override {
    harness.ui().show(nullptr);
    harness.settle();
  }

  GlobalMachine& machine() { return scope.globalMachine(); }
  // Settles after adding the event, so that the checks that follow see its outcome.
  void send(GlobalEvent event) {
    machine().add(std::move(event));
    harness.settle();
  }
};

// False for a null page as well. Its signature lets an instance such as is<ShopPage> stand
// directly as a Check in the table of stages.
template <class Page>
bool is(engine::ui::Screen* page) {
  return dynamic_cast<Page*>(page) != nullptr;
}

TEST_F(MainPageTest, AFreshStartShowsTheCover) {
  auto& page = harness.show<MainPage>(scope);
  harness.settle();
  EXPECT_EQ(machine().state(), GlobalState{});
  EXPECT_EQ(page.pageStage(), GameStage::cover);
  EXPECT_TRUE(is<CoverPage>(page.page()));
  // The cover picture is drawn, not an empty screen.
  auto shot = harness.screenshot();
  // The two points lie near opposite corners, so a screen filled with one colour would fail here.
  EXPECT_NE(shot.at(40, 40), shot.at(1240, 680));
}

TEST_F(MainPageTest, EveryStageShowsItsOwnPage) {
  auto& page = harness.show<MainPage>(scope);
  send(GlobalEvent::loadGame(GameContent::newGame("Ann")));
  using Check = std::function<bool(engine::ui::Screen*)>;
  // A placeholder's type does not tell which stage it stands for, so its title must be on screen
  // too.
  auto placeholder = [this](const char* title) {
    return Check([this, title](engine::ui::Screen* p) { return is<PlaceholderPage>(p) && harness.shows(title); });
  };
  const std::pair<GameStage, Check> table[] = {
      {GameStage::field, is<FieldGamePage>},
      {GameStage::introduction, is<IntroductionPage>},
      {GameStage::tower, is<BuildTowerPage>},
      {GameStage::shop, is<ShopPage>},
      {GameStage::day, is<DayPage>},
      {GameStage::ending, is<EndingPage>},
      {GameStage::wallet, placeholder("Wallet")},
      {GameStage::cover, is<CoverPage>},
  };
  for (const auto& [stage, shows] : table) {
    send(GlobalEvent::changeStage(stage));
    EXPECT_EQ(page.pageStage(), stage) << toString(stage);
    EXPECT_TRUE(shows(page.page())) << toString(stage);
  }
}

TEST_F(MainPageTest, ANewStateOfTheSameStageKeepsThePage) {
  auto& page = harness.show<MainPage>(scope);
  send(GlobalEvent::loadGame(GameContent::newGame("Ann")));
  send(GlobalEvent::changeStage(GameStage::shop));
  // Comparing addresses is enough to notice a swap: MainPage makes the new page while the old one
  // still exists, so the two cannot share an address.
  engine::ui::Screen* shop = page.page();
  ASSERT_NE(shop, nullptr);

  send(GlobalEvent::updateMoney(125));
  ASSERT_EQ(machine().state().gameContent->money, 125);
  EXPECT_EQ(page.page(), shop);
  send(GlobalEvent::changeStage(GameStage::shop));
  EXPECT_EQ(page.page(), shop) << "entering the stage shown again does not reset it";
  EXPECT_TRUE(harness.shows("Shop"));
}

// A stage change that arrives from a timer or a reply, not from the page's own input.
TEST_F(MainPageTest, AStageChangeFromATimerLetsGoOfTheOldPagesHeldButtonAndDialog) {
  auto& page = harness.show<MainPage>(scope);
  send(GlobalEvent::loadGame(GameContent::newGame("Ann")));
  send(GlobalEvent::changeStage(GameStage::introduction));
  ASSERT_TRUE(is<IntroductionPage>(page.page()));
  // The timer is due after 10 ms and the clock moves on 20, so the change arrives inside this call
  // and without any input to the page.
  auto later = [this](GameStage stage) {
    harness.loop().timers().after(engine::milliseconds(10), [this, stage] { machine().add(GlobalEvent::changeStage(stage)); });
    harness.advance(20);
  };

  // Held on the introduction's tap area while the day begins, released on the day card.
  harness.pointerDown({640, 360});
  later(GameStage::day);
  ASSERT_TRUE(is<DayPage>(page.page()));
  harness.pointerUp({640, 360});
  harness.settle();
  // If the release still counted as a tap, the stage could have moved on from the day; it must
  // stay where the timer put it.
  EXPECT_EQ(machine().state().stage, GameStage::day);
  EXPECT_TRUE(is<DayPage>(page.page()));

  // The cover's name question open while the stage moves on. Each tap waits for what it
  // opens to fade in.
  send(GlobalEvent::changeStage(GameStage::cover));
  harness.advance(600);
  harness.tap("New Game");
  harness.advance(600);
  const engine::Rect confirm = harness.rectOf("CONFIRM");
  harness.tapAt({confirm.center().x, confirm.y - 18});  // the name field, right above
  harness.type("Bo");
  harness.tap("CONFIRM");
  harness.advance(600);
  ASSERT_TRUE(harness.shows("Your name is Bo"));
  later(GameStage::introduction);
  // The dialog must be gone from the Ui itself, not merely hidden behind the new page.
  EXPECT_EQ(harness.ui().dialogCount(), 0U);
  EXPECT_FALSE(harness.shows("Your name is Bo"));
  EXPECT_TRUE(is<IntroductionPage>(page.page()));
}

TEST_F(MainPageTest, TheFieldPlaysItsMusicAndStopsItWhenTheDayEnds) {
  harness.show<MainPage>(scope);
  send(GlobalEvent::loadGame(GameContent::newGame("Ann")));
  send(GlobalEvent::changeStage(GameStage::field));
  // Entering the field makes exactly one call to the music; after leaving, only the latest call is
  // looked at.
  ASSERT_EQ(music.calls.size(), 1u);
  send(GlobalEvent::changeStage(GameStage::tower));
  EXPECT_EQ(music.calls.back(), "stop");
}

}  // namespace
}  // namespace orvanta
