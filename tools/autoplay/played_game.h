// PlayedGame: the whole game as the player gets it — the stage router with every screen,
// the global machine and the saves in a documents folder of its own — running headless
// on the software canvas, with a clock that moves only in whole frames of 1/60 s (or, to
// play as a real clock runs, in uneven steps: see PlayedGameOptions::unevenFrames).
//
// A frame is one turn of the game's loop, as a loop paced by the screen takes one per
// refresh: the timers due by then, the world's step, the rebuild, the layout and the
// drawing, once each. The hands' input is handled as it comes and drawn with the next
// frame.
//
// Everything the player does goes through its hands (keys, pointer, typing) and is
// written down with the frame it happened in, so that the same seed and the same hands
// make the same game again, down to the bytes of the save file. Each field day draws its
// chance from the game's seed and the day's number (and, for a day played again after a
// death, the try).
//
// Nothing sounds: the field music and the audio service write down what they were asked.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_content.h"
#include "engine/embed/plugin_registrar.h"
#include "engine/embed/services.h"
#include "engine/runtime/http_client.h"
#include "engine/testing/harness.h"
#include "field/field_random.h"
#include "field/testing/recording_music.h"
#include "screens/common/player_preferences.h"
#include "screens/story/reward_link.h"
#include "screens/story/testing/recording_audio.h"
#include "shell/app_scope.h"
#include "shell/main_page.h"
#include "store/save_repo.h"
#include "tools/autoplay/recorded_input.h"

namespace orvanta::autoplay {

struct PlayedGameOptions {
  std::uint32_t seed = 1;
  // The window, in logical pixels, and its device pixels per logical one.
  int width = 1280;
  int height = 720;
  float pixelScale = 1;
  // The reward server the wallet asks; empty: none, the claim cannot succeed.
  std::string rewardAddress{};
  std::string rewardCaFile{};
  // Open the reward's address in the system's browser (the game's URL launcher plugin);
  // otherwise nothing can be opened.
  bool browser = false;
  // Paint the screen's pixels on every n-th frame only (1: every frame). The other frames
  // go through all the same work — the world's step, the rebuild, the layout and every
  // draw call of every view — but the software canvas puts no pixel on the screen, which
  // is nearly all a headless frame costs. Nothing the game does depends on its pixels;
  // a picture of the screen (picture()) is always painted in full.
  int paintEvery = 1;
  // 0: frames of exactly 1/60 s. Otherwise the clock runs as a real one under load: each
  // frame is one turn of the loop a step of 4 to 40 ms later, in whole microseconds,
  // drawn from this seed, and each input comes in a turn of its own, as the game's loop
  // delivers it.
  std::uint32_t unevenFrames = 0;
  // Write down the hands for a replay of the whole game (inputs()). A game that goes on
  // for a thousand days leaves it off: the record grows with every day played.
  bool recordInputs = true;
};

class PlayedGame {
 public:
  static constexpr int framesPerSecond = 60;

  explicit PlayedGame(PlayedGameOptions options);
  ~PlayedGame();
  PlayedGame(const PlayedGame&) = delete;
  PlayedGame& operator=(const PlayedGame&) = delete;

  // Writes `game` to its slot before anything is played, as a game saved earlier.
  void putSavedGame(const GameContent& game);
  // Shows the cover: the game begins.
  void start();

  // The hands. Each is written down with the current frame.
  void apply(const RecordedInput& input);
  void keyDown(engine::Key key) { apply({.frame = frame_, .kind = InputKind::keyDown, .key = key}); }
  void keyUp(engine::Key key) { apply({.frame = frame_, .kind = InputKind::keyUp, .key = key}); }
  void pointerDown(engine::Point at) { apply({.frame = frame_, .kind = InputKind::pointerDown, .at = at}); }
  void pointerMove(engine::Point at) { apply({.frame = frame_, .kind = InputKind::pointerMove, .at = at}); }
  void pointerUp(engine::Point at) { apply({.frame = frame_, .kind = InputKind::pointerUp, .at = at}); }
  void type(std::string text) { apply({.frame = frame_, .kind = InputKind::text, .text = std::move(text)}); }
  void tapAt(engine::Point at);
  // Taps the view showing `text`; false when nothing shows it.
  bool tap(std::string_view text);

  // Moves time on by one frame, or `n`.
  void frame();
  void frames(int n);
  // One turn of the loop with the clock at `time`, delivering `events` as the platform
  // does: how a recorded day is played again. Counts as a frame.
  void turnAt(engine::TimePoint time, const std::vector<engine::InputEvent>& events);
  // Lets real time pass (for the reward server, which lives outside the game's clock).
  static void waitRealTime(std::chrono::milliseconds time);
  std::uint64_t frameNumber() const { return frame_; }

  // What the player sees.
  engine::testing::Harness& screen() { return harness_; }
  // The screen as the player sees it now, painted in full whatever paintEvery says.
  engine::testing::Picture picture();
  bool shows(std::string_view text) { return harness_.shows(text); }
  // Where every view showing `text` is, top to bottom.
  std::vector<engine::Rect> findAll(std::string_view text);
  MainPage& router() { return *router_; }
  GlobalMachine& machine() { return scope_.globalMachine(); }
  GameStage stage() { return machine().state().stage; }

  // What the game asked of the sound system, since the start or since forgetSounds().
  const RecordingMusic& fieldMusic() const { return music_; }
  const testing::RecordingAudio& audio() const { return audio_; }
  // Forgets what the sound system was asked so far, once it has been checked: a game of a
  // thousand days would otherwise keep every sound it ever made.
  void forgetSounds();
  // What the saves printed (recovery lines) and the reward reply.
  std::string console() const { return console_.str(); }

  // The save file as it is on disk once the writes under way are done, and the last
  // record it holds for each slot.
  std::vector<std::uint8_t> saveFileBytes();
  std::map<std::int64_t, GameContent> savedGames();
  std::optional<std::string> lastWriteFailure() const { return saves_.status().lastWriteFailure; }
  const std::filesystem::path& documents() const { return documents_; }

  // Everything the hands did, when PlayedGameOptions::recordInputs; empty otherwise.
  const std::vector<RecordedInput>& inputs() const { return inputs_; }
  std::uint32_t seed() const { return options_.seed; }
  // The longest a frame has taken to play, in real time.
  std::chrono::nanoseconds slowestFrame() const { return slowest_; }

 private:
  void seedDay(const GlobalState& state);
  // One turn of the loop at `time` delivering `events`.
  void turn(engine::TimePoint time, const std::vector<engine::InputEvent>& events);
  // Whether the frames drawn from now on put their pixels on the screen.
  void paintPixels(bool on);
  engine::UrlLauncher* launcher();

  PlayedGameOptions options_;
  std::filesystem::path documents_;
  engine::testing::Harness harness_;
  std::ostringstream console_;
  SaveRepo saves_;
  RecordingMusic music_;
  testing::RecordingAudio audio_;
  engine::HttpClient http_;
  engine::Services services_;
  engine::PluginRegistrar registrar_;
  RewardLink reward_;
  // As the game's own, forgotten at the end: the pause veil shows the sound levels.
  PlayerPreferences preferences_;
  AppScope scope_;
  std::optional<FixedDaySeed> daySeed_;
  std::int64_t seededDay_ = -1;
  int attempt_ = 0;  // how often the field was entered on the seeded day
  GameStage seenStage_ = GameStage::cover;
  engine::Subscription dayWatch_;
  MainPage* router_ = nullptr;
  std::uint64_t frame_ = 0;
  std::chrono::nanoseconds slowest_{};
  std::vector<RecordedInput> inputs_;
  std::mt19937 unevenSteps_;
  engine::KeySet pressed_;  // the keys the hands hold
};

}  // namespace orvanta::autoplay
