// engine::AudioPlayer on SDL2_mixer. Plays on the audio device opened for it, and owns the
// cache of decoded effects and the music stream that the background track and the
// one-shot players share; destroying it stops every sound.
//
// It follows the window's focus on its own, by watching SDL's window events, so the
// background track pauses whichever screen is showing.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/runtime/audio_player.h"
#include "engine/runtime/loop.h"
#include "engine/state/lifetime.h"
#include "music_stream.h"
#include "sound_files.h"

namespace audio_player {

class MixerAudioPlayer final : public engine::AudioPlayer {
 public:
  // Opens the audio device, on any thread (it may take a while: the sound system probes
  // for its devices); an error saying why, and that the game goes on without sound, when
  // there is none to open. The sound libraries' own complaints stay off the console.
  static engine::Result<engine::Done> openDevice();
  // Closes the device openDevice opened, on the thread that opened it: on Windows the
  // sound system's start set up COM on that thread, and its end takes COM down on the
  // thread it runs on. After every player made on it has gone.
  static void closeDevice();
  // The player on the device openDevice opened, made on the loop's thread.
  explicit MixerAudioPlayer(engine::Loop& loop);
  ~MixerAudioPlayer() override;
  MixerAudioPlayer(const MixerAudioPlayer&) = delete;
  MixerAudioPlayer& operator=(const MixerAudioPlayer&) = delete;

  engine::Task<engine::Done> preload(std::vector<std::string> assets) override;
  engine::Result<engine::Done> playEffect(const std::string& asset, double volume) override;
  engine::Result<engine::Done> playMusic(const std::string& asset, double volume) override;
  void stopMusic() override;
  std::unique_ptr<engine::SoundPlayer> createPlayer() override;
  void setForeground(bool foreground) override;
  void setLevels(const engine::SoundLevels& levels) override;
  void holdMusic(bool held) override;

 private:
  engine::Result<Mix_Chunk*> cached(const std::string& asset);
  void preloadFrom(std::vector<std::string> assets, std::size_t next, std::string errors,
                   engine::Task<engine::Done> task);
  static int onEvent(void* self, SDL_Event* event);

  engine::Loop& loop_;
  std::unordered_map<std::string, Chunk> cache_;
  MusicStream stream_;
  MusicStream::Ticket background_ = 0;
  // Preloading runs on later turns, each step only while this player is still there.
  engine::Lifetime lifetime_;
};

}  // namespace audio_player
