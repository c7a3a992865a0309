// The audio player against SDL's disk audio driver, which takes everything the mixer plays
// as the speakers would, in real time (into a file nobody reads). The test hears the mix as
// it goes out, and a stretch of it holding non-zero samples is sound; all zeros is silence.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <random>
#include <thread>

#ifdef _WIN32
#include <objbase.h>
#endif

#include "audio_player/audio_player_plugin.h"
#include "deferred_audio_player.h"
#include "engine/runtime/audio_player.h"

namespace {

namespace fs = std::filesystem;
using engine::milliseconds;

// A mono 16-bit WAV of a sine tone.
void writeTone(const fs::path& file, double seconds, double hz) {
  const std::uint32_t rate = 44100;
  // One frame is one sample here, as the file is mono: 0.5 s gives 22050 frames and 44100 bytes of
  // data.
  const auto frames = std::uint32_t(seconds * rate);
  std::vector<std::int16_t> samples(frames);
  for (std::uint32_t i = 0; i < frames; ++i) {
    // The factor 0.8 puts the peak near 26214, clear of kLoud below it and of the 16-bit limit
    // above it.
    samples[i] = std::int16_t(std::lround(0.8 * 32767 * std::sin(2 * std::numbers::pi * hz * i / rate)));
  }
  // These helpers write the host's own byte order. WAV fields are little-endian, so the file is
  // valid when the host is too.
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(file, std::ios::binary);
  const std::uint32_t dataBytes = frames * 2;
  o << "RIFF";
  // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk with
  // its header, 8 for the data chunk's header, then the samples.
  u32(o, 36 + dataBytes);
  o << "WAVEfmt ";
  u32(o, 16);
  u16(o, 1);  // PCM
  u16(o, 1);  // mono
  u32(o, rate);
  // Bytes per second, then bytes per frame and bits per sample. They must agree with each other:
  // 44100 frames of 2 bytes make 88200 bytes a second.
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o << "data";
  u32(o, dataBytes);
  o.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(dataBytes));
}

class AudioPlayerTest : public ::testing::Test {
 protected:
  explicit AudioPlayerTest(bool windowInFront = true)
      : loop{engine::Window::open({.width = 32, .height = 32, .headless = true, .headlessFocused = windowInFront}).value(), engine::Assets(dir), clock} {}

  void SetUp() override {
    beepOnTheDiskDevice();
    writeTone(dir / "assets/audio/song.wav", 0.5, 330);
    writeTone(dir / "assets/audio/long.wav", 3.0, 440);
    auto registered = registerAudioPlayerPlugin(registrar);
    ASSERT_TRUE(registered) << registered.error();
    audio = services.find<engine::AudioPlayer>();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(drawTheFirstFrame()) << "the mixer did not open after the first frame";
    int channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16LSB);
    frameBytes = std::size_t(channels) * 2;
    Mix_SetPostMix(&AudioPlayerTest::hear, this);
  }
  void TearDown() override { Mix_SetPostMix(nullptr, nullptr); }

  // A short beep among the assets, and a sound device that writes what it plays to a file.
  void beepOnTheDiskDevice() {
    fs::create_directories(dir / "assets" / "audio");
    writeTone(dir / "assets/audio/beep.wav", 0.15, 880);
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", output.string().c_str(), 1);
  }
  static bool mixerOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }
  // The mixer opens after the game's first frame (the device on a thread of its own, the
  // player on a turn after that); true once it has: a preload of nothing then goes through.
  bool drawTheFirstFrame() {
    loop.requestFrame();
    loop.turn(0);
    auto opened = std::make_shared<bool>(false);
    audio->preload({}).then([opened](const engine::Result<engine::Done>& r) { *opened = bool(r); });
    auto giveUp = clock.now() + std::chrono::seconds(10);
    while (!*opened && clock.now() < giveUp) loop.turn(5);
    return *opened && mixerOpen();
  }

  static fs::path makeDir() {
    std::random_device random;
    fs::path made;
    do {
      // create_directory returns false when the name is taken, so a clash with another run draws a
      // new number and the folder belongs to this test alone.
      made = fs::temp_directory_path() / ("orvanta_audio_" + std::to_string(random()));
    } while (!fs::create_directory(made));
    return made;
  }

  // The whole mix as it goes out to the device, on the device's thread.
  static void hear(void* self, Uint8* stream, int length) {
    auto& test = *static_cast<AudioPlayerTest*>(self);
    // insert() may move the whole buffer, so a reader must not be inside it at the same time.
    std::lock_guard lock(test.heardLock);
    test.heard.insert(test.heard.end(), stream, stream + length);
  }
  std::size_t heardBytes() const {
    std::lock_guard lock(heardLock);
    return heard.size();
  }

  // Multiplies before dividing to keep the fraction of a second: at 44100 Hz with 4-byte frames,
  // 100 ms is 44100 * 4 * 100 / 1000 = 17640 bytes.
  std::size_t bytes(int ms) const { return std::size_t(rate) * frameBytes * std::size_t(ms) / 1000; }
  // Lets `ms` of sound come out while the loop keeps turning. Counted in output, not in
  // wall time, so a busy machine that feeds the device late changes nothing.
  void play(int ms) {
    std::size_t until = heardBytes() + bytes(ms);
    // If the device stalls, the wait ends here and the test's own expectations judge whatever did
    // come out.
    auto giveUp = clock.now() + std::chrono::seconds(20);
    while (heardBytes() < until && clock.now() < giveUp) loop.turn(5);
  }
  // Where the output is now, or `laterMs` further on: the mixer works a few buffers
  // ahead, so what it had mixed before a pause may still come out just after it.
  std::size_t mark(int laterMs = 0) const { return heardBytes() + bytes(laterMs); }
  // The loudest sample that went out from `from` on.
  int peakSince(std::size_t from) const {
    std::lock_guard lock(heardLock);
    int peak = 0;
    // Clearing the low bit starts the scan on the first byte of a sample: 1001 becomes 1000. From
    // an odd offset each value would join halves of two samples. A start beyond the end of the
    // recording gives a peak of 0.
    for (std::size_t i = from & ~std::size_t(1); i + 1 < heard.size(); i += 2) {
      std::int16_t s;
      std::memcpy(&s, &heard[i], 2);
      // Widened to int before abs(), since -32768 has no positive counterpart in 16 bits.
      peak = std::max(peak, std::abs(int(s)));
    }
    return peak;
  }
  // Keeps turning the loop until the task has a result, and hands that back. The callback writes
  // to a local variable by reference, so the function must not return before it has run. There is
  // no time limit: a task that does not settle keeps the test here.
  template <class T>
  engine::Result<T> await(const engine::Task<T>& task) {
    std::optional<engine::Result<T>> result;
    task.then([&](const engine::Result<T>& r) { result = r; });
    while (!result) loop.turn(5);
    return *result;
  }

  // Removed last, once the device has let go of its file: Windows removes no open file.
  struct Folder {
    fs::path path = makeDir();
    ~Folder() {
      // The error_code overload reports failure without throwing; an exception leaving a
      // destructor would end the program.
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } folder;
  // Members are built in order and destroyed in reverse. `folder` stands first so that it outlives
  // the loop and the services, and `dir` and `clock` must stay above `loop`, whose initialiser
  // uses them.
  fs::path dir = folder.path;
  fs::path output = dir / "speaker.raw";
  // Mutable so that the const readers, heardBytes() and peakSince(), can lock it.
  mutable std::mutex heardLock;
  std::vector<Uint8> heard;
  engine::RealClock clock;
  engine::Loop loop;
  engine::Services services;
  // Takes the services and the loop declared above, so it has to come after both.
  engine::PluginRegistrar registrar{"audio_player", services, loop};
  // Null until SetUp has registered the plugin and looked the service up.
  engine::AudioPlayer* audio = nullptr;
  // Taken from the open mixer in SetUp. While it is 0, bytes() is 0 and play() returns without
  // waiting.
  int rate = 0;
  std::size_t frameBytes = 4;
  static constexpr int kLoud = 20000;  // the tones peak at 0.8 of full scale
};

TEST_F(AudioPlayerTest, EffectsSoundOnceAtTheirVolume) {
  play(100);
  std::size_t before = mark();
  play(100);
  EXPECT_EQ(peakSince(before), 0) << "silence before anything plays";

  std::size_t full = mark();
  ASSERT_TRUE(audio->playEffect("assets/audio/beep.wav", 1.0));
  // 400 ms outlasts the 150 ms beep, so the quiet measurement that starts next holds nothing of
  // the loud one.
  play(400);
  int fullPeak = peakSince(full);
  EXPECT_GT(fullPeak, kLoud);

  std::size_t quiet = mark();
  ASSERT_TRUE(audio->playEffect("assets/audio/beep.wav", 0.25));
  play(400);
  // The tolerance is 5% of the full peak: for a peak of 26000 the quiet beep must come within 1300
  // of 6500.
  EXPECT_NEAR(peakSince(quiet), fullPeak / 4, fullPeak / 20);
}

TEST_F(AudioPlayerTest, MusicPausesInTheBackgroundAndResumesOnlyIfItWasPlaying) {
  // Stands in for the window system by queueing the focus event itself. It waits in SDL's queue
  // until the loop turns, which happens in the play() that follows.
  auto focus = [](bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
  };
  ASSERT_TRUE(audio->playMusic("assets/audio/song.wav", 1.0));
  play(200);
  std::size_t playing = mark();
  play(700);
  EXPECT_GT(peakSince(playing), kLoud) << "the song loops past its half second";

  focus(false);
  std::size_t paused = mark(150);
  play(500);
  EXPECT_EQ(peakSince(paused), 0) << "music goes on in the background";

  focus(true);
  std::size_t back = mark();
  play(300);
  EXPECT_GT(peakSince(back), kLoud) << "music did not come back with the window";

  // The loss and the gain are queued together after the stop. If regaining focus resumed music
  // without regard to whether it had been playing, the song would sound in the stretch below.
  audio->stopMusic();
  focus(false);
  focus(true);
  std::size_t stopped = mark(150);
  play(300);
  EXPECT_EQ(peakSince(stopped), 0) << "a stopped track came back with the window";
}

TEST_F(AudioPlayerTest, ThePlayersLevelsScaleEverySoundMuteSilencesThemAndAHeldTrackWaits) {
  ASSERT_TRUE(audio->playMusic("assets/audio/long.wav", 1.0));
  play(200);
  std::size_t full = mark();
  play(300);
  int fullPeak = peakSince(full);
  ASSERT_GT(fullPeak, kLoud);

  // Changed while the track is playing, so the level has to reach music already under way and not
  // just the next track.
  audio->setLevels({.music = 0.5, .effects = 0.25, .muted = false});
  std::size_t half = mark(150);
  play(300);
  EXPECT_NEAR(peakSince(half), fullPeak / 2, fullPeak / 20) << "the music level reaches a playing track";

  // The music is stopped and given 200 ms to drain, so that the beep is measured alone.
  audio->stopMusic();
  play(200);
  std::size_t quiet = mark();
  ASSERT_TRUE(audio->playEffect("assets/audio/beep.wav", 1.0));
  play(400);
  EXPECT_NEAR(peakSince(quiet), fullPeak / 4, fullPeak / 20) << "the effects level";

  // Both sounds are started after muting, so the mute must cover new sounds as well as those
  // already playing.
  audio->setLevels({.music = 0.5, .effects = 0.25, .muted = true});
  ASSERT_TRUE(audio->playMusic("assets/audio/long.wav", 1.0));
  ASSERT_TRUE(audio->playEffect("assets/audio/beep.wav", 1.0));
  std::size_t muted = mark(150);
  play(400);
  EXPECT_EQ(peakSince(muted), 0) << "muted, yet something sounds";

  // The default levels have to be unmuted and loud enough for the kLoud check at the end. The
  // track that was started under mute is the one held and released here; with 3 s of tone it
  // cannot have run out after 400 ms muted and 400 ms held.
  audio->setLevels({});
  audio->holdMusic(true);
  std::size_t held = mark(150);
  play(400);
  EXPECT_EQ(peakSince(held), 0) << "a held track plays on";
  audio->holdMusic(false);
  std::size_t released = mark(150);
  play(300);
  EXPECT_GT(peakSince(released), kLoud) << "the track did not go on once let go";
}

// The game's window first appears behind another one.
class AudioPlayerBehindTest : public AudioPlayerTest {
 protected:
  AudioPlayerBehindTest() : AudioPlayerTest(false) {}
};

TEST_F(AudioPlayerBehindTest, MusicStartedBeforeTheWindowComesToTheFrontWaitsForIt) {
  // Success here means the track was accepted, although nothing sounds until the window has focus.
  ASSERT_TRUE(audio->playMusic("assets/audio/song.wav", 1.0));
  std::size_t behind = mark(150);
  play(500);
  EXPECT_EQ(peakSince(behind), 0) << "music plays behind another window";

  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
  std::size_t front = mark();
  play(300);
  EXPECT_GT(peakSince(front), kLoud) << "music did not start with the window in front";
}

TEST_F(AudioPlayerTest, APlayerPlaysOnceAndStopsEarlyOrWhenReleased) {
  auto player = audio->createPlayer();
  std::size_t start = mark();
  // The task settles once the sound has started, not when it has ended: playing() must still be
  // true straight after it.
  ASSERT_TRUE(await(player->play("assets/audio/beep.wav")));
  EXPECT_TRUE(player->playing());
  play(400);
  EXPECT_GT(peakSince(start), kLoud);
  EXPECT_FALSE(player->playing()) << "played out";
  // A shorter margin than elsewhere is enough, because the 150 ms beep ended well before this
  // mark.
  std::size_t after = mark(50);
  play(200);
  EXPECT_EQ(peakSince(after), 0) << "played more than once";

  ASSERT_TRUE(await(player->play("assets/audio/long.wav")));
  play(200);
  player->stop();
  EXPECT_FALSE(player->playing());
  std::size_t stopped = mark(150);
  play(300);
  EXPECT_EQ(peakSince(stopped), 0) << "still sounding after stop";

  ASSERT_TRUE(await(player->play("assets/audio/long.wav")));
  play(200);
  // Released in mid-track without a stop(), so letting go of the player has to end its sound.
  player.reset();
  std::size_t released = mark(150);
  play(300);
  EXPECT_EQ(peakSince(released), 0) << "still sounding after the player was released";
}

// The ending's track is music: it plays at the music level, and it and the background
// track take turns on the one stream, each stopping only itself.
TEST_F(AudioPlayerTest, APlayersTrackIsMusicAndTakesTurnsWithTheBackgroundTrack) {
  ASSERT_TRUE(audio->playMusic("assets/audio/song.wav", 1.0));
  play(200);
  std::size_t full = mark();
  play(300);
  int fullPeak = peakSince(full);
  ASSERT_GT(fullPeak, kLoud);

  // The effects level stays at 1.0, so a player's track wrongly treated as an effect would come
  // out at full strength and miss the half-peak check.
  audio->setLevels({.music = 0.5, .effects = 1.0, .muted = false});
  auto player = audio->createPlayer();
  ASSERT_TRUE(await(player->play("assets/audio/long.wav")));
  std::size_t half = mark(150);
  play(300);
  // Also shows that the song has given way: the two tones mixed at half level would peak well
  // above half, outside the 5% tolerance.
  EXPECT_NEAR(peakSince(half), fullPeak / 2, fullPeak / 20) << "the track alone, at the music level";
  // The background track has already lost the stream to the player, so this call must leave the
  // stream alone.
  audio->stopMusic();
  EXPECT_TRUE(player->playing()) << "stopping the background track stopped the player's";
  player->stop();
  std::size_t stopped = mark(150);
  play(300);
  EXPECT_EQ(peakSince(stopped), 0) << "the background track sounds on behind the player's";

  ASSERT_TRUE(await(player->play("assets/audio/long.wav")));
  ASSERT_TRUE(audio->playMusic("assets/audio/song.wav", 1.0));
  EXPECT_FALSE(player->playing()) << "the background track took the stream";
  // The reverse case: this player no longer has the stream, and its stop() must not touch the
  // track that took it.
  player->stop();
  std::size_t background = mark(150);
  play(300);
  // The music level is still 0.5, so a tone peaking near 26214 comes out near 13107; the full
  // kLoud of 20000 would be out of reach, half of it is not.
  EXPECT_GT(peakSince(background), kLoud / 2) << "the player's stop halted the background track";
}

TEST_F(AudioPlayerTest, PreloadingDecodesOneSoundATurnSoNoFrameWaitsForThemAll) {
  bool done = false;
  audio->preload({"assets/audio/beep.wav", "assets/audio/song.wav", "assets/audio/long.wav"})
      .then([&](const engine::Result<engine::Done>& r) {
        EXPECT_TRUE(r) << r.error();
        done = true;
      });
  int turns = 0;
  // Bounded at 50 turns, so a preload that does not finish fails the check below instead of
  // hanging.
  for (; !done && turns < 50; ++turns) loop.turn(0);
  ASSERT_TRUE(done);
  // Three sounds at one a turn need three turns or more; decoding them all in a single turn would
  // leave the count at 1.
  EXPECT_GE(turns, 3);
}

TEST_F(AudioPlayerTest, MissingSoundsAreErrorsNamingThem) {
  auto effect = audio->playEffect("assets/audio/none.mp3", 1.0);
  ASSERT_FALSE(effect);
  EXPECT_NE(effect.error().find("assets/audio/none.mp3"), std::string::npos) << effect.error();

  auto music = audio->playMusic("assets/audio/gone.mp3", 1.0);
  ASSERT_FALSE(music);
  EXPECT_NE(music.error().find("assets/audio/gone.mp3"), std::string::npos) << music.error();

  auto preload = await(audio->preload({"assets/audio/beep.wav", "assets/audio/lost.mp3"}));
  ASSERT_FALSE(preload);
  EXPECT_NE(preload.error().find("assets/audio/lost.mp3"), std::string::npos) << preload.error();
  // The beep was in the same request but could be loaded, so the error must not blame it.
  EXPECT_EQ(preload.error().find("beep"), std::string::npos) << preload.error();
  // An earlier failure must not stick: the same beep preloads once the missing file is left out.
  EXPECT_TRUE(await(audio->preload({"assets/audio/beep.wav", "assets/audio/song.wav"})));

  auto player = audio->createPlayer();
  auto played = await(player->play("assets/audio/none.mp3"));
  ASSERT_FALSE(played);
  EXPECT_FALSE(player->playing());
}

// Nothing of the mixer stands between the game's start and its first picture: it opens
// after the first frame, and what the game asked before reaches it then.
class AudioPlayerOpeningTest : public AudioPlayerTest {
 protected:
  void SetUp() override {
    beepOnTheDiskDevice();
    ASSERT_TRUE(registerAudioPlayerPlugin(registrar));
    audio = services.find<engine::AudioPlayer>();
    ASSERT_NE(audio, nullptr);
  }
};

TEST_F(AudioPlayerOpeningTest, TheMixerOpensAfterTheFirstFrameWithWhatWasAskedBefore) {
  audio->setLevels({.music = 0.5, .effects = 0.25, .muted = false});
  audio->holdMusic(true);  // the field paused before the mixer opened
  std::optional<engine::Result<engine::Done>> preloaded;
  audio->preload({"assets/audio/beep.wav"}).then([&](const engine::Result<engine::Done>& r) { preloaded = r; });
  EXPECT_FALSE(mixerOpen()) << "the mixer opened with the plugin";
  loop.requestFrame();
  loop.turn(0);
  ASSERT_EQ(loop.framesDrawn(), 1U);
  EXPECT_FALSE(mixerOpen()) << "the mixer opened before the first frame was drawn";
  EXPECT_FALSE(preloaded) << "preloaded without a mixer";

  ASSERT_TRUE(drawTheFirstFrame());
  while (!preloaded) loop.turn(5);
  EXPECT_TRUE(*preloaded) << preloaded->error();
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4) << "the effects level set before it opened";
  ASSERT_TRUE(audio->playMusic("assets/audio/beep.wav", 1.0));
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "the music level set before it opened";
  EXPECT_EQ(Mix_PausedMusic(), 1) << "the music held before it opened plays";
  audio->holdMusic(false);
  EXPECT_EQ(Mix_PausedMusic(), 0) << "the track stays held once let go";
}

TEST_F(AudioPlayerOpeningTest, ASoundWantedBeforeTheFirstFrameOpensTheMixerAtOnce) {
  ASSERT_FALSE(mixerOpen());
  EXPECT_TRUE(audio->playEffect("assets/audio/beep.wav", 1.0));
  // No loop turn runs between the request and this check, so the mixer must have opened inside
  // playEffect() itself.
  EXPECT_TRUE(mixerOpen());
}

// Where the platform lets no sound start yet (a browser before the player's first key,
// click or touch), the mixer waits for that, even for a sound wanted; the background track
// asked for meanwhile starts as it opens, at the player's levels, unless it was stopped.
class AudioPlayerNotAllowedTest : public AudioPlayerTest {
 protected:
  void SetUp() override { beepOnTheDiskDevice(); }
};

TEST_F(AudioPlayerNotAllowedTest, OpensOnlyOnceSoundIsAllowedWithTheTrackAskedForMeanwhile) {
  for (bool stopped : {false, true}) {
    bool allowed = false;
    audio_player::DeferredAudioPlayer player(loop, audio_player::DeferredAudioPlayer::loadMixer, [&] { return allowed; });
    player.setLevels({.music = 0.5, .effects = 1.0, .muted = false});
    ASSERT_TRUE(player.playMusic("assets/audio/beep.wav", 1.0));
    if (stopped) player.stopMusic();
    EXPECT_FALSE(player.playEffect("assets/audio/beep.wav", 1.0)) << "an effect before sound was allowed";
    EXPECT_FALSE(player.createPlayer()->playing());
    loop.requestFrame();
    for (int i = 0; i < 10; ++i) loop.turn(5);
    ASSERT_GT(loop.framesDrawn(), 0U);
    EXPECT_FALSE(mixerOpen()) << "the mixer opened before sound was allowed";

    allowed = true;
    std::optional<engine::Result<engine::Done>> opened;  // a preload of nothing goes through as it opens
    player.preload({}).then([&](const engine::Result<engine::Done>& r) { opened = r; });
    auto giveUp = clock.now() + std::chrono::seconds(10);
    while (!opened && clock.now() < giveUp) loop.turn(5);
    ASSERT_TRUE(opened && *opened && mixerOpen()) << "the mixer did not open once sound was allowed";
    EXPECT_EQ(Mix_PlayingMusic(), stopped ? 0 : 1) << (stopped ? "a track stopped before it opened" : "the track asked for");
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "the music level set before it opened";
  }
}

// The device closes on the thread that opened it: on Windows the sound system's start and
// end set COM up and take it down on the thread they run on, and the loop's thread keeps
// the host's.
class AudioDeviceThreadTest : public AudioPlayerTest {
 protected:
  void SetUp() override { beepOnTheDiskDevice(); }

  static inline std::atomic<bool> opening = false;
  static inline std::thread::id openedOn, closedOn;
  static inline audio_player::CloseMixerDevice realClose = nullptr;
  static void recordingClose() {
    closedOn = std::this_thread::get_id();
    realClose();
  }
  static engine::Result<audio_player::MixerDevice> recordingLoad() {
    openedOn = std::this_thread::get_id();
    opening = true;
    auto device = audio_player::DeferredAudioPlayer::loadMixer();
    if (!device) return device;
    realClose = device.value().close;
    return engine::Result<audio_player::MixerDevice>::ok({device.value().make, &recordingClose});
  }
};

TEST_F(AudioDeviceThreadTest, ClosesOnTheThreadThatOpenedIt) {
  for (bool afterTheFirstFrame : {true, false}) {
    opening = false;
    openedOn = closedOn = {};
    auto player = std::make_unique<audio_player::DeferredAudioPlayer>(loop, &recordingLoad);
    if (afterTheFirstFrame) {
      loop.requestFrame();
      loop.turn(0);
      auto giveUp = clock.now() + std::chrono::seconds(10);
      while (!opening && clock.now() < giveUp) loop.turn(5);
      ASSERT_TRUE(opening) << "the device did not start opening after the first frame";
    }
    ASSERT_TRUE(player->playEffect("assets/audio/beep.wav", 1.0));
    EXPECT_TRUE(mixerOpen());
    player.reset();
    EXPECT_FALSE(mixerOpen());
    EXPECT_EQ(closedOn, openedOn) << (afterTheFirstFrame ? "opened on its own thread" : "opened on the loop's");
    EXPECT_EQ(openedOn == std::this_thread::get_id(), !afterTheFirstFrame);
  }
}

// The mixer's library loads on a thread of its own after the first frame, while the loop
// goes on turning and drawing; the mixer opens on the loop's thread once it has loaded.
class AudioPlayerLoadingTest : public AudioPlayerTest {
 protected:
  void SetUp() override {
    beepOnTheDiskDevice();
    player = std::make_unique<audio_player::DeferredAudioPlayer>(loop, [this] {
      loadedOn = std::this_thread::get_id();
      loading = true;
      heldTooLong = released.wait_for(std::chrono::seconds(2)) != std::future_status::ready;
      return audio_player::DeferredAudioPlayer::loadMixer();
    });
  }
  void TearDown() override {
    if (!releasedYet) release.set_value();
    player.reset();
  }
  void releaseTheLoad() {
    releasedYet = true;
    release.set_value();
  }
  // Draws the first frame, then turns until the load has begun.
  void startTheLoad() {
    loop.requestFrame();
    loop.turn(0);
    auto giveUp = clock.now() + std::chrono::seconds(10);
    while (!loading && clock.now() < giveUp) loop.turn(5);
    ASSERT_TRUE(loading) << "the library did not start loading after the first frame";
  }

  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bool releasedYet = false;
  std::atomic<bool> loading = false, heldTooLong = false;
  std::thread::id loadedOn;
  std::unique_ptr<audio_player::DeferredAudioPlayer> player;
};

TEST_F(AudioPlayerLoadingTest, TheLoopTurnsWhileTheMixersLibraryLoadsAndOpensItOnceLoaded) {
  std::optional<engine::Result<engine::Done>> preloaded;
  player->preload({"assets/audio/beep.wav"}).then([&](const engine::Result<engine::Done>& r) { preloaded = r; });
  ASSERT_NO_FATAL_FAILURE(startTheLoad());
  auto drawn = loop.framesDrawn();
  for (int i = 0; i < 10; ++i) {
    loop.requestFrame();
    loop.turn(5);
  }
  EXPECT_EQ(loop.framesDrawn(), drawn + 10) << "frames waited for the library";
  EXPECT_FALSE(mixerOpen()) << "the mixer opened before its library had loaded";
  EXPECT_FALSE(preloaded);

  releaseTheLoad();
  auto giveUp = clock.now() + std::chrono::seconds(10);
  while (!preloaded && clock.now() < giveUp) loop.turn(5);
  ASSERT_TRUE(preloaded) << "the mixer did not open once its library had loaded";
  EXPECT_TRUE(*preloaded) << preloaded->error();
  EXPECT_TRUE(mixerOpen());
  EXPECT_NE(loadedOn, std::this_thread::get_id()) << "the library loaded on the loop's thread";
  EXPECT_FALSE(heldTooLong) << "the loop waited for the library to load";
}

TEST_F(AudioPlayerLoadingTest, ASoundWantedWhileTheLibraryLoadsWaitsForItAndOpensTheMixer) {
  ASSERT_NO_FATAL_FAILURE(startTheLoad());
  std::thread loaded([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    releaseTheLoad();
  });
  auto effect = player->playEffect("assets/audio/beep.wav", 1.0);
  loaded.join();
  EXPECT_TRUE(effect) << effect.error();
  EXPECT_TRUE(mixerOpen());
}

}  // namespace

// A missing card is made through Linux's own sound system (ALSA) and the console caught
// through its file descriptors: Linux only.
#ifndef _WIN32
TEST(AudioPlayerWithoutDevice, SaysInOneReasonThatTheGameRunsWithoutSoundAndNothingElse) {
  // A sound card that is not there: the device library probes for it and fails.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:97,0", 1);
  engine::RealClock clock;
  engine::Loop loop{engine::Window::open({.width = 32, .height = 32, .headless = true}).value(), engine::Assets("."), clock};
  engine::Services services;
  engine::PluginRegistrar registrar{"audio_player", services, loop};

  fs::path console = fs::temp_directory_path() / ("orvanta_audio_stderr_" + std::to_string(getpid()));
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int file = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, STDERR_FILENO);
  close(file);
  auto registered = registerAudioPlayerPlugin(registrar);
  auto* audio = services.find<engine::AudioPlayer>();
  std::optional<engine::Result<engine::Done>> effect, again;
  if (audio) {
    effect = audio->playEffect("assets/audio/beep.wav", 1.0);  // opens the mixer, which finds no card
    again = audio->playEffect("assets/audio/beep.wav", 1.0);
  }
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  unsetenv("AUDIODEV");

  ASSERT_TRUE(registered) << registered.error();
  ASSERT_NE(audio, nullptr);
  ASSERT_FALSE(*effect);
  EXPECT_NE(effect->error().find("runs without sound"), std::string::npos) << effect->error();
  ASSERT_FALSE(*again);
  std::ifstream in(console);
  std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(said, "audio player: " + effect->error() + "\n") << "one line, once, and nothing from the sound libraries";
  EXPECT_EQ(effect->error().find('\n'), std::string::npos) << effect->error();
  fs::remove(console);
}

TEST(AudioPlayerWithoutDevice, KeepsOnlyTheSoundLibrariesQuietWhileTheDeviceOpens) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:97,0", 1);
  fs::path console = fs::temp_directory_path() / ("orvanta_audio_others_" + std::to_string(getpid()));
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int file = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, STDERR_FILENO);
  close(file);
  // Another thread of the game writes line after line the whole time the device opens.
  std::atomic<bool> opened = false;
  std::atomic<int> written = 0;
  std::thread other([&] {
    while (!opened || written < 50) {
      std::string line = "other line " + std::to_string(written++) + "\n";
      [[maybe_unused]] auto n = write(STDERR_FILENO, line.data(), line.size());
    }
  });
  const bool open = bool(audio_player::DeferredAudioPlayer::loadMixer());
  opened = true;
  other.join();
  dup2(saved, STDERR_FILENO);
  close(saved);
  unsetenv("AUDIODEV");

  EXPECT_FALSE(open) << "no card hw:97";
  std::ifstream in(console);
  std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
  for (int i = 0; i < written; ++i) {
    ASSERT_NE(said.find("other line " + std::to_string(i) + "\n"), std::string::npos) << "line " << i << " was lost";
  }
  fs::remove(console);
}
#endif

// On Windows the host sets COM up on the loop's thread before the game starts, and the
// sound system's start and end set it up and take it down on the thread they run on: an
// end on the loop's thread after a start on another would take the host's down.
#ifdef _WIN32
TEST(AudioPlayerOnWindows, LeavesTheHostsComOnTheLoopsThread) {
  SDL_setenv("SDL_AUDIODRIVER", "wasapi", 1);
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) << "as the host does";
  {
    engine::RealClock clock;
    engine::Loop loop{engine::Window::open({.width = 32, .height = 32, .headless = true}).value(), engine::Assets("."), clock};
    audio_player::DeferredAudioPlayer player(loop);
    std::optional<engine::Result<engine::Done>> preloaded;
    player.preload({}).then([&](const engine::Result<engine::Done>& r) { preloaded = r; });
    loop.requestFrame();
    loop.turn(0);
    auto giveUp = clock.now() + std::chrono::seconds(20);
    while (!preloaded && clock.now() < giveUp) loop.turn(5);
    ASSERT_TRUE(preloaded) << "the device was not opened after the first frame";
    if (!*preloaded) {
      CoUninitialize();
      GTEST_SKIP() << "no sound device here: " << preloaded->error();
    }
  }
  // The gamepads, started after the first frame, hold COM on this thread too: without them
  // the host's alone is left to find.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
  const HRESULT again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  EXPECT_EQ(again, S_FALSE) << "the loop's thread lost the host's COM";
  if (SUCCEEDED(again)) CoUninitialize();
  CoUninitialize();
}
#endif
