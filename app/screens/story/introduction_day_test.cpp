// The introduction's dialogue and the day card's timing, each screen on its own.
#include <gtest/gtest.h>

#include <vector>

#include "core/testing/recording_slots.h"
#include "engine/testing/harness.h"
#include "screens/story/day_page.h"
#include "screens/story/introduction_page.h"

namespace orvanta {
namespace {

using engine::testing::Harness;

class StoryScreens : public ::testing::Test {
 protected:
  StoryScreens() {
    machine.add(GlobalEvent::name("Ann"));
    machine.add(GlobalEvent::setSavePosition(0));
    recorder = machine.subscribe([this](const GlobalState& s) { stagesSeen.push_back(s.stage); });
  }
  void expectGolden(const std::string& name) {
    auto result = engine::testing::compareWithGolden(harness.screenshot(), std::string(STORY_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(result.matches) << name << ": " << result.message;
  }

  RecordingSlots slots;
  GlobalMachine machine{slots};
  Harness harness{{.width = 1280, .height = 720}};
  std::vector<GameStage> stagesSeen;
  engine::Subscription recorder;
};

TEST_F(StoryScreens, EveryTapShowsTheNextLineAndOnlyTheLastEndsTheStoryOnce) {
  auto& intro = harness.show<IntroductionPage>(machine);
  for (std::size_t i = 0; i < IntroductionPage::dialogue.size(); ++i) {
    const auto& line = IntroductionPage::dialogue[i];
    SCOPED_TRACE(i);
    engine::Rect said = harness.rectOf(line.text);
    // The speech box spans the window less its 16 px inset, above the portrait.
    EXPECT_GE(said.x, 16 + 12 - 1);
    EXPECT_LT(said.bottom(), 720 - 720 * 0.35f - 36);
    EXPECT_TRUE(stagesSeen.empty());
    harness.tapAt({640, 200});
  }
  // Taps after the last line, before the screen is replaced, send nothing more.
  harness.tapAt({640, 200});
  harness.tapAt({10, 700});
  EXPECT_EQ(stagesSeen, std::vector<GameStage>{GameStage::day});
  EXPECT_EQ(intro.index(), 18);
}

TEST_F(StoryScreens, PortraitsStandLeftForThePlayerAndRightForTheOthers) {
  harness.show<IntroductionPage>(machine);
  expectGolden("introduction_job.png");
  harness.tapAt({640, 200});
  expectGolden("introduction_wife.png");
  // Line 8, the rich man.
  for (int i = 1; i < 8; ++i) harness.tapAt({640, 200});
  expectGolden("introduction_richman.png");
}

TEST_F(StoryScreens, TheDayCardShowsTheDayAfterASecondAndGoesToTheFieldAfterTwoAndAHalf) {
  machine.add(GlobalEvent::changeStage(GameStage::day));
  stagesSeen.clear();
  harness.show<DayPage>(machine);
  harness.advance(DayPage::titleAfterMs - 1);
  EXPECT_FALSE(harness.shows("Day 1"));
  // Taps do nothing to it.
  harness.tapAt({640, 360});
  harness.advance(1);
  EXPECT_TRUE(harness.shows("Day 1"));
  expectGolden("day.png");
  // The title follows the game: a new day number shows at once.
  machine.add(GlobalEvent::dayPass());
  EXPECT_TRUE(harness.shows("Day 2"));
  harness.advance(DayPage::fieldAfterMs - DayPage::titleAfterMs - 1);
  EXPECT_TRUE(stagesSeen.empty() || stagesSeen.back() != GameStage::field);
  harness.advance(1);
  ASSERT_FALSE(stagesSeen.empty());
  EXPECT_EQ(stagesSeen.back(), GameStage::field);
  EXPECT_EQ(machine.state().gameContent->stage, GameStage::day) << "the record keeps the day stage";
}

}  // namespace
}  // namespace orvanta
