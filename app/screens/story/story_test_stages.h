// Test fixture only, not the game's router: shows the story screen of the current global
// stage in a harness, so tests can walk from the cover into the day card and through the
// ending. Any other stage
// shows a plain marker naming it ("field stage", "tower stage", ...), and `changes` counts
// how often the stage changed.
#pragma once

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/global_machine.h"
#include "engine/testing/harness.h"
#include "engine/ui/boxes.h"
#include "engine/ui/layout.h"
#include "screens/story/cover_page.h"
#include "screens/story/day_page.h"
#include "screens/story/ending_page.h"
#include "screens/story/introduction_page.h"
#include "store/save_repo.h"
#include "store/store_test_support.h"
#include "screens/story/testing/recording_audio.h"

namespace orvanta::testing {

class StageMarker final : public engine::ui::Screen {
 public:
  explicit StageMarker(std::string text) : text_(std::move(text)) {}
  engine::ui::ViewPtr build() override { return engine::ui::center(engine::ui::text(text_, {.size = 24})); }

 private:
  std::string text_;
};

class StoryStagesFixture {
 public:
  StoryStagesFixture(engine::testing::Harness& harness, GlobalMachine& machine, SaveRepo& saves,
                     engine::AudioPlayer* audio = nullptr)
      : harness_(harness), machine_(machine), saves_(saves), audio_(audio) {
    shown_ = machine_.state().stage;
    showStage();
    subscription_ = machine_.subscribe([this](const GlobalState& state) {
      if (state.stage == shown_) return;
      shown_ = state.stage;
      changes.push_back(state.stage);
      showStage();
    });
  }

  static std::string markerFor(GameStage stage) {
    std::string name = toString(stage);  // "GameStage.field"
    return name.substr(name.find('.') + 1) + " stage";
  }

  // Every stage shown after the first, in order.
  std::vector<GameStage> changes;

 private:
  void showStage() {
    switch (shown_) {
      case GameStage::cover: harness_.ui().show(std::make_unique<CoverPage>(machine_, saves_)); break;
      case GameStage::introduction: harness_.ui().show(std::make_unique<IntroductionPage>(machine_)); break;
      case GameStage::day: harness_.ui().show(std::make_unique<DayPage>(machine_)); break;
      case GameStage::ending: harness_.ui().show(std::make_unique<EndingPage>(machine_, audio_)); break;
      default: harness_.ui().show(std::make_unique<StageMarker>(markerFor(shown_))); break;
    }
  }

  engine::testing::Harness& harness_;
  GlobalMachine& machine_;
  SaveRepo& saves_;
  engine::AudioPlayer* audio_;
  GameStage shown_;
  engine::Subscription subscription_;
};

// A game on the cover in a headless window, saving into a scratch folder. The saves open
// on the window's loop, as in the game.
class StoryTest : public ::testing::Test {
 protected:
  void start(int width = 1280, int height = 720) {
    harness = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.width = width, .height = height});
    saves = std::make_unique<SaveRepo>(harness->loop(), platformFileSystem(), console);
    saves->init(folder.path());
    machine = std::make_unique<GlobalMachine>(*saves);
    audio = std::make_unique<RecordingAudio>(harness->loop());
    stages = std::make_unique<StoryStagesFixture>(*harness, *machine, *saves, audio.get());
    harness->advance(600);
  }

  void TearDown() override {
    if (!harness) return;
    harness->ui().show(std::make_unique<StageMarker>("done"));
    harness->settle();
    stages.reset();
    audio.reset();
    machine.reset();
    saves.reset();
  }

  // Slots written by an earlier session of the game, before this one starts.
  void seed(const std::vector<std::pair<int, GameContent>>& slots) {
    ManualExecutor executor;
    SaveRepo earlier(executor, platformFileSystem(), console);
    earlier.init(folder.path());
    for (const auto& [position, game] : slots) earlier.saveGame(position, game);
    executor.runAll();
    ASSERT_EQ(earlier.status().availability, SaveRepo::Availability::ready) << earlier.status().reason;
  }

  // What the save file holds, slot by slot, the latest record of each.
  std::map<Key, GameContent> savedSlots() const {
    std::map<Key, GameContent> slots;
    for (auto& [key, game] : gameFrames(readFile(BoxFiles::of(folder.path(), SaveRepo::boxName).data))) {
      slots.insert_or_assign(key, game);
    }
    return slots;
  }

  // A tap, and time for what it opens to fade in.
  void tap(std::string_view text) {
    harness->tap(text);
    harness->advance(600);
  }

  // The window's back request.
  void escape() {
    harness->press(SDLK_ESCAPE);
    harness->advance(600);
  }

  // The name field sits right above "CONFIRM"; it shows no text while empty.
  void tapNameField() {
    engine::Rect confirm = harness->rectOf("CONFIRM");
    harness->tapAt({confirm.center().x, confirm.y - 18});
  }

  void expectGolden(const std::string& name) {
    harness->advance(600);  // past every fade
    auto result = engine::testing::compareWithGolden(harness->screenshot(), std::string(STORY_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(result.matches) << name << ": " << result.message;
  }

  GameStage stage() const { return machine->state().stage; }

  TempFolder folder;
  std::ostringstream console;
  std::unique_ptr<engine::testing::Harness> harness;
  std::unique_ptr<SaveRepo> saves;
  std::unique_ptr<GlobalMachine> machine;
  std::unique_ptr<RecordingAudio> audio;
  std::unique_ptr<StoryStagesFixture> stages;
};

}  // namespace orvanta::testing
