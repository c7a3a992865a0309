// The field stands still while the player is away, and the veil's sound levels.
#include "screens/field/field_pause.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <sstream>

#include "core/testing/recording_slots.h"
#include "engine/testing/harness.h"
#include "field/field_random.h"
#include "field/testing/recording_music.h"
#include "screens/field/field_game_page.h"
#include "screens/story/testing/recording_audio.h"
#include "store/store_test_support.h"

namespace orvanta {
namespace {

// Runs the real field page with preferences kept in a temporary folder, so a test can drop them
// and start them again from the same file. The order of the members counts: startPreferences()
// uses the harness, the audio, the file path and the log, so the preferences come last.
struct FieldAway : ::testing::Test {
  FixedDaySeed seed{11};  // no trash on the way up or right
  RecordingMusic music;
  RecordingSlots slots;
  GlobalMachine global{slots};
  engine::testing::Harness h{{.width = 1280, .height = 720}};
  testing::TempFolder folder;
  std::ostringstream log;
  testing::RecordingAudio audio{h.loop()};
  std::filesystem::path settingsFile = folder.path() / PlayerSettings::fileName;
  std::unique_ptr<PlayerPreferences> preferences = startPreferences();

  std::unique_ptr<PlayerPreferences> startPreferences() {
    return std::make_unique<PlayerPreferences>(h.loop(), &audio, platformFileSystem(), settingsFile, log);
  }
  // With tutorialSeen false the page opens with the tutorial over the field. The 20 ms let the
  // first frames run before a test looks at anything.
  FieldGamePage& open(bool tutorialSeen = true) {
    GameContent record = GameContent::newGame("Ann");
    record.hintShown.set(GameStage::field, tutorialSeen);
    FieldGamePage& page = h.show<FieldGamePage>(global, std::move(record), music, preferences.get());
    h.advance(20);
    return page;
  }
  // The page holds a bare pointer to the preferences, which are destroyed before the harness, so
  // it has to leave the screen while they still live.
  void TearDown() override {
    h.ui().show(nullptr);
    h.settle();
  }
  Vec2 position(FieldGamePage& page) { return page.gameMachine().state().position; }
  // Taps the "-" or "+" beside a level's name, on its row.
  void tapNear(const char* label, const char* button) {
    engine::Rect name = h.rectOf(label);
    std::optional<engine::Rect> best;
    h.ui().visit([&](const engine::ui::View& v) {
      if (v.label() != button) return;
      engine::Rect r = v.screenRect();
      // Both rows have the same buttons. One belongs to the label when their middles are less than
      // the label's height apart; the first found is kept.
      if (std::abs(r.center().y - name.center().y) < name.height && !best) best = r;
    });
    ASSERT_TRUE(best) << button << " beside " << label;
    h.tapAt(best->center());
  }
};

TEST_F(FieldAway, LosingTheFocusStopsTheWorldUntilTheVeilIsLifted) {
  FieldGamePage& page = open();
  h.keyDown(SDLK_w);  // W walks up like the arrow
  h.advance(200);
  Vec2 walking = position(page);
  // At 195 units a second, 200 ms make about 39 units, so 30 leaves some slack for frame steps.
  ASSERT_LT(walking.y, 2900 - 30) << "W did not walk the player up";

  // No keyUp for W comes first: the player is still under way when the world has to stop.
  h.loop().inject(engine::FocusEvent{false});
  h.advance(20);
  // Clock and position are taken after the frames that handle the lost focus, so that from here on
  // both must stay exactly the same.
  auto stoodAt = h.loop().world().now();
  Vec2 stood = position(page);
  h.advance(3000);
  EXPECT_EQ(h.loop().world().now(), stoodAt) << "the world's clock ran while the window was away";
  EXPECT_EQ(position(page), stood);
  EXPECT_TRUE(h.shows("Paused"));
  EXPECT_EQ(music.calls.back(), "hold");

  h.loop().inject(engine::FocusEvent{true});
  h.advance(500);
  EXPECT_EQ(position(page), stood) << "coming back alone does not lift the veil";

  h.press(SDLK_RETURN);
  h.advance(200);
  EXPECT_FALSE(h.shows("Paused"));
  EXPECT_EQ(music.calls.back(), "go on");
  EXPECT_GT(h.loop().world().now(), stoodAt);
  h.keyDown(SDLK_d);
  h.advance(200);
  EXPECT_GT(position(page).x, stood.x) << "D walks right";
}

TEST_F(FieldAway, OnTheKeyboardTheVeilOpensOnResumeSoSpaceGoesOn) {
  FieldGamePage& page = open();
  h.press(SDLK_TAB);  // a player on the keyboard: the focus shows
  // A Space that landed on one of the level buttons would show as a difference from these.
  const PlayerSettings before = preferences->settings();
  h.loop().inject(engine::FocusEvent{false});
  h.advance(20);
  ASSERT_TRUE(h.shows("Paused"));
  h.press(SDLK_SPACE);
  h.advance(20);
  EXPECT_FALSE(page.game().paused()) << "Space pressed a level's button instead of \"Resume\"";
  EXPECT_EQ(preferences->settings().musicVolume, before.musicVolume);
  EXPECT_EQ(preferences->settings().effectsVolume, before.effectsVolume);
}

TEST_F(FieldAway, EscTogglesTheVeilAndATapOutsideItsPanelLiftsIt) {
  FieldGamePage& page = open();
  h.press(SDLK_ESCAPE);
  EXPECT_TRUE(page.game().paused());
  h.press(SDLK_ESCAPE);
  EXPECT_FALSE(page.game().paused());
  EXPECT_FALSE(h.shows("Paused"));

  h.press(SDLK_ESCAPE);
  // The title lies inside the panel, while the point tapped next, near the bottom left corner,
  // lies outside it.
  h.tapAt(h.rectOf("Paused").center());
  EXPECT_TRUE(page.game().paused()) << "a tap on the panel is not a tap on the veil";
  h.tapAt({20, 700});
  EXPECT_FALSE(page.game().paused());
  EXPECT_FALSE(h.shows("Paused"));
}

TEST_F(FieldAway, NoVeilWhileADialogHoldsTheWorldAndLiftingItDoesNotLetTheWorldGo) {
  FieldGamePage& page = open(/*tutorialSeen=*/false);
  // The tutorial lets the world run for 200 ms before it pauses it, so the wait must be longer
  // than that.
  h.advance(300);  // the tutorial holds the world
  ASSERT_TRUE(page.game().paused());
  // Neither the lost focus nor Esc may raise the veil: open() returns at once when the world is
  // already paused.
  h.loop().inject(engine::FocusEvent{false});
  h.press(SDLK_ESCAPE);
  EXPECT_FALSE(h.shows("Paused"));
  // lift() has to stop at its shown() check here; a bare resume() would set the world going
  // beneath the tutorial.
  h.press(SDLK_RETURN);
  EXPECT_TRUE(page.game().paused()) << "Enter let go of the tutorial's pause";
}

TEST_F(FieldAway, TheVeilsLevelsReachTheSoundAndOutliveTheGame) {
  open();
  h.press(SDLK_ESCAPE);
  // Both levels start at full and a step is 10%, so three steps down give 70% and one gives 90%.
  for (int i = 0; i < 3; ++i) tapNear("Music", "-");
  tapNear("Effects", "-");
  EXPECT_TRUE(h.shows("70%"));
  EXPECT_TRUE(h.shows("90%"));
  EXPECT_EQ(audio.levels, (engine::SoundLevels{0.7, 0.9, false}));
  h.press(SDLK_m);
  EXPECT_TRUE(audio.levels.muted);
  EXPECT_TRUE(h.shows("Sound on"));
  h.tap("Sound on");
  EXPECT_FALSE(audio.levels.muted);
  // Muted again on purpose, so that the restart has to bring back the mute as well as the two
  // levels.
  h.press(SDLK_m);

  // The next start: the levels come back from the file before any screen shows.
  h.ui().show(nullptr);
  h.settle();
  // The old preferences go before the new ones start, leaving the settings file as the only link
  // between the two.
  preferences.reset();
  // Cleared so that levels left over from the first run cannot pass for restored ones.
  audio.levels = {};
  preferences = startPreferences();
  EXPECT_EQ(audio.levels, (engine::SoundLevels{0.7, 0.9, true}));
  EXPECT_EQ(log.str(), "");
}

// "+" raises a level a step and "-" lowers it, each on both rows; at full "+" keeps it
// full and at none "-" keeps it silent, on the veil as in the sound.
TEST_F(FieldAway, TheVeilsStepsGoEachTheirWayAndStopAtNoneAndFull) {
  open();
  h.press(SDLK_ESCAPE);
  ASSERT_TRUE(h.shows("Paused"));
  tapNear("Music", "+");
  tapNear("Effects", "+");
  EXPECT_EQ(audio.levels, (engine::SoundLevels{1.0, 1.0, false})) << "a step up from full";
  EXPECT_FALSE(h.shows("110%"));
  // Down from 100% to 70%, then up to 80%. Had the step past full been counted as 110%, this would
  // end at 90%.
  for (int i = 0; i < 3; ++i) tapNear("Music", "-");
  tapNear("Music", "+");
  EXPECT_TRUE(h.shows("80%"));
  EXPECT_DOUBLE_EQ(audio.levels.music, 0.8);
  // Ten steps bring the effects from full to none; the eleventh must change nothing.
  for (int i = 0; i < 11; ++i) tapNear("Effects", "-");
  EXPECT_TRUE(h.shows("0%"));
  EXPECT_FALSE(h.shows("-10%"));
  EXPECT_DOUBLE_EQ(audio.levels.effects, 0.0) << "a step down from none";
  // One step up has to be heard at once: a level kept at -10% behind the display would only come
  // back to 0% here.
  tapNear("Effects", "+");
  EXPECT_TRUE(h.shows("10%"));
  EXPECT_DOUBLE_EQ(audio.levels.effects, 0.1);
  EXPECT_DOUBLE_EQ(audio.levels.music, 0.8) << "the effects' buttons moved the music";
}

}  // namespace
}  // namespace orvanta
