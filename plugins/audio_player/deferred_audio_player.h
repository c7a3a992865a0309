// engine::AudioPlayer that opens the sound mixer (a library of its own, with the decoders it
// pulls in, and the audio device) only once the game's first frame is drawn, so none of it
// holds up the first picture; or sooner, as soon as a sound is wanted. What the game asked
// before is handed on as it opens: the player's levels, a held track, the sounds to preload,
// the background track.
//
// A browser lets a page's sound start only once the player has pressed a key, clicked or
// touched it: an audio context made before stays silent. There the mixer opens on the
// loop's first turn after that, and not before, even for a sound wanted: effects wanted
// until then are not heard, and the background track starts as the mixer opens.
//
// After the first frame the library is loaded and the audio device opened on a thread of
// their own: loading the library and the dozens it needs takes several milliseconds, and
// the sound system's probe for a device up to a hundred where there is none, which on the
// loop's thread would hold up a frame of the cover's fade-ins. The loop makes the player on
// its first turn after that; a sound wanted meanwhile waits for it, and opens the mixer at
// once. The device is closed on the thread that opened it, which waits for that to the end:
// on Windows the sound system's start and end set COM up and take it down on the thread
// they run on, and the loop's thread has the host's COM, which must stay.
//
// Without a sound device (or the mixer's library) it says so in one line on the standard
// error; from then on every sound fails with that reason, and the game goes on silent.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/audio_player.h"
#include "engine/runtime/loop.h"
#include "mixer_library.h"

namespace audio_player {

class DeferredAudioPlayer final : public engine::AudioPlayer {
 public:
  // Loads the mixer's library and opens the audio device, on a thread of its own; what
  // makes the player then, or why the game runs without sound.
  using LoadMixer = std::function<engine::Result<MixerDevice>()>;
  // The mixer's library beside this plugin's, kept loaded to the end once loaded (the
  // decoders keep process-wide state), and the device opened through it.
  static engine::Result<MixerDevice> loadMixer();

  // Whether the platform lets sound start yet.
  using SoundAllowed = std::function<bool()>;
  // In a browser, once the player has pressed, clicked or touched the page; elsewhere from
  // the start.
  static bool soundAllowed();

  explicit DeferredAudioPlayer(engine::Loop& loop, LoadMixer load = loadMixer, SoundAllowed allowed = soundAllowed);
  ~DeferredAudioPlayer() override;
  DeferredAudioPlayer(const DeferredAudioPlayer&) = delete;
  DeferredAudioPlayer& operator=(const DeferredAudioPlayer&) = delete;

  engine::Task<engine::Done> preload(std::vector<std::string> assets) override;
  engine::Result<engine::Done> playEffect(const std::string& asset, double volume) override;
  engine::Result<engine::Done> playMusic(const std::string& asset, double volume) override;
  void stopMusic() override;
  std::unique_ptr<engine::SoundPlayer> createPlayer() override;
  void setForeground(bool foreground) override;
  void setLevels(const engine::SoundLevels& levels) override;
  void holdMusic(bool held) override;

 private:
  struct Preload {
    std::vector<std::string> assets;
    engine::Task<engine::Done> task;
  };
  struct Track {
    std::string asset;
    double volume = 1.0;
  };
  // The mixer, opened now if it was not tried yet and sound is allowed; null without sound
  // (see why()).
  engine::AudioPlayer* mixer();
  // Why there is no sound: the mixer failed, or sound is not allowed yet.
  std::string why() const;
  void open();
  // Opens the device on a thread of its own, which then waits to close it.
  void startLoading();

  engine::Loop& loop_;
  LoadMixer load_;
  SoundAllowed allowed_;
  std::future<engine::Result<MixerDevice>> loading_;
  std::thread worker_;                  // the one that opened the device, while it is open
  std::promise<void> closeOnWorker_;    // told when the worker may close it
  CloseMixerDevice closeHere_ = nullptr;  // a device opened on the loop's thread instead
  engine::Timer whenToOpen_;  // looks for the first frame drawn and sound allowed
  bool tried_ = false;
  std::string failure_;
  engine::SoundLevels levels_;
  bool held_ = false;
  std::vector<Preload> preloads_;
  std::optional<Track> music_;  // the background track asked for before the mixer opened
  std::unique_ptr<engine::AudioPlayer> mixer_;
};

}  // namespace audio_player
