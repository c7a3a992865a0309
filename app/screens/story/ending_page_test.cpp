// The ending: the office dialogue, the music, the messages and their timing, and the way
// on to the reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/testing/recording_slots.h"
#include "screens/story/story_test_stages.h"

namespace orvanta::testing {
namespace {

const std::string kMusic = "play " + std::string(EndingPage::musicAsset);
const engine::Point kAnywhere{640, 200};

// A game saved when its tower was finished, loaded from the cover.
class Ending : public StoryTest {
 protected:
  void loadEnding(const std::string& name) {
    tap("Load Game");
    tap(name);
    ASSERT_EQ(stage(), GameStage::ending);
  }

  GameContent finished(const std::string& name) {
    GameContent game = record(name, 9);
    game.stage = GameStage::ending;
    game.savePosition = 0;
    return game;
  }

  EndingPage& page() { return dynamic_cast<EndingPage&>(*harness->ui().screen()); }

  // Taps through the office to the first message.
  void finishOffice() {
    for (int i = 0; i < 5; ++i) harness->tapAt(kAnywhere);
    harness->settle();
    ASSERT_NE(page().messages(), nullptr);
  }
};

TEST_F(Ending, TheOfficeGreetsThePlayerByNameAndTheMusicStartsOnceWhenItEnds) {
  const std::string name = "Zoë 李";
  seed({{0, finished(name)}});
  start();
  loadEnding(name);

  std::vector<std::string> lines{"Hello " + name};
  for (std::size_t i = 1; i < OfficeZone::script.size(); ++i) lines.emplace_back(OfficeZone::script[i].text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page().office().index(), int(i));
    EXPECT_TRUE(harness->shows(lines[i]));
    EXPECT_EQ(audio->calls, std::vector<std::string>{"player"}) << "no music during the dialogue";
    harness->tapAt(kAnywhere);
  }
  harness->settle();
  ASSERT_NE(page().messages(), nullptr);
  EXPECT_EQ(page().messages()->index(), 0);
  // Taps while the first message comes in neither restart the music nor skip it.
  harness->tapAt(kAnywhere);
  harness->tapAt(kAnywhere);
  EXPECT_EQ(audio->calls, (std::vector<std::string>{"player", kMusic}));
  EXPECT_EQ(page().messages()->index(), 0);
}

TEST_F(Ending, EachMessageIgnoresTapsForThreeSecondsAndTheLastTapGoesToTheRewardWithoutSaving) {
  seed({{0, finished("Ann")}});
  start();
  loadEnding("Ann");
  finishOffice();

  for (std::size_t i = 0; i < MessageZone::messages.size(); ++i) {
    SCOPED_TRACE(i);
    const MessageZone& messages = *page().messages();
    EXPECT_EQ(messages.index(), int(i));
    EXPECT_TRUE(harness->shows(MessageZone::messages[i].text));
    harness->advance(MessageZone::readyAfterMs - 1);
    harness->tapAt(kAnywhere);
    EXPECT_EQ(messages.index(), int(i)) << "a tap before the third second is over does nothing";
    EXPECT_EQ(stage(), GameStage::ending);
    harness->advance(1);
    harness->tapAt(kAnywhere);
  }
  harness->settle();
  EXPECT_EQ(stage(), GameStage::wallet);
  EXPECT_EQ(stages->changes.back(), GameStage::wallet);
  // The music stopped with the page, though it had not played out.
  EXPECT_EQ(audio->calls, (std::vector<std::string>{"player", kMusic, "stop", "release"}));
  // Nothing was written: the file holds only the game saved at the ending, so loading it
  // plays the ending again.
  harness->advance(100);
  const auto frames = gameFrames(readFile(BoxFiles::of(folder.path(), SaveRepo::boxName).data));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].second, finished("Ann"));
  EXPECT_EQ(machine->state().gameContent->stage, GameStage::ending);
}

TEST_F(Ending, LoadingAGameSavedInTheEndingStartsAgainInTheOfficeAtItsFirstLine) {
  seed({{0, finished("Bo")}});
  start();
  loadEnding("Bo");
  harness->tapAt(kAnywhere);
  harness->tapAt(kAnywhere);
  EXPECT_EQ(page().office().index(), 2);

  machine->add(GlobalEvent::quit());
  harness->advance(600);
  loadEnding("Bo");
  EXPECT_EQ(page().office().index(), 0);
  EXPECT_TRUE(harness->shows("Hello Bo"));
}

// The message scene's look over time, on its own.
class EndingScreen : public ::testing::Test {
 protected:
  EndingScreen() {
    machine.add(GlobalEvent::loadGame(finished()));
    page = &harness.show<EndingPage>(machine, &audio);
    recorder = machine.subscribe([this](const GlobalState& s) { stagesSeen.push_back(s.stage); });
  }
  ~EndingScreen() override {
    harness.ui().show(nullptr);
    harness.settle();
  }
  static GameContent finished() {
    GameContent game = GameContent::newGame("Ann");
    game.stage = GameStage::ending;
    game.savePosition = 1;
    return game;
  }
  void expectGolden(const std::string& name) {
    auto result = engine::testing::compareWithGolden(harness.screenshot(), std::string(STORY_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(result.matches) << name << ": " << result.message;
  }
  const MessageZone& messages() {
    for (int i = 0; i < 5; ++i) harness.tapAt(kAnywhere);
    harness.settle();
    return *page->messages();
  }

  RecordingSlots slots;
  GlobalMachine machine{slots};
  engine::testing::Harness harness{{.width = 1280, .height = 720}};
  RecordingAudio audio{harness.loop()};
  EndingPage* page = nullptr;
  std::vector<GameStage> stagesSeen;
  engine::Subscription recorder;
};

TEST_F(EndingScreen, ThePhotographFadesInAndZoomsWhileTheTextFadesInDuringTheSecondSecond) {
  const MessageZone& zone = messages();
  struct Instant {
    int atMs;
    float background, zoom, text;
  };
  const Instant instants[] = {
      {0, 0, 0, 0}, {500, 0.5f, 0.125f, 0}, {1000, 1, 0.25f, 0}, {1500, 1, 0.375f, 0.5f}, {3000, 1, 0.75f, 1}, {4000, 1, 1, 1}, {6000, 1, 1, 1},
  };
  int now = 0;
  for (const auto& at : instants) {
    SCOPED_TRACE(at.atMs);
    harness.advance(at.atMs - now);
    now = at.atMs;
    EXPECT_NEAR(zone.backgroundOpacity(), at.background, 0.01);
    EXPECT_NEAR(zone.zoom(), at.zoom, 0.01);
    EXPECT_NEAR(zone.textOpacity(), at.text, 0.01);
  }
  // The next message starts its animation afresh.
  harness.tapAt(kAnywhere);
  EXPECT_EQ(zone.index(), 1);
  EXPECT_FALSE(zone.ready());
  EXPECT_NEAR(zone.backgroundOpacity(), 0, 0.01);
  EXPECT_NEAR(zone.zoom(), 0, 0.01);
  EXPECT_NEAR(zone.textOpacity(), 0, 0.01);
}

TEST_F(EndingScreen, TheOfficeTheMessagesAndTheEndLookRight) {
  expectGolden("ending_office.png");
  messages();
  harness.advance(2000);  // photograph and text fully in, the zoom half way
  expectGolden("ending_message.png");

  harness.advance(MessageZone::readyAfterMs - 2000);
  for (int i = 0; i < 4; ++i) {
    harness.tapAt(kAnywhere);
    harness.advance(MessageZone::readyAfterMs);
  }
  ASSERT_EQ(page->messages()->index(), 4);
  expectGolden("ending_the_end.png");
  // Nothing but the text on the plain background: the corners are all one colour.
  auto end = harness.screenshot();
  EXPECT_EQ(end.at(5, 5), end.at(1274, 714));
  EXPECT_EQ(end.at(5, 5), end.at(640, 30));
  EXPECT_TRUE(stagesSeen.empty());
}

}  // namespace
}  // namespace orvanta::testing
