#include "mixer_audio_player.h"

#include "mixer_sound_player.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace audio_player {

namespace {

// The sound libraries under SDL (ALSA on Linux) write every failed probe for a device
// straight to the standard error, nine lines where there is no sound card. What went
// wrong comes back in SDL's error anyway, so they are kept quiet while the device opens.
class QuietStandardError {
 public:
#ifndef _WIN32
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
      dup2(nowhere, STDERR_FILENO);
      close(nowhere);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_ = -1;
#endif
};

// Effects overlap (an explosion over a zombie over footsteps), each on its own channel.
constexpr int kChannels = 16;
// About 23 ms of sound per buffer: effects follow the action closely.
constexpr int kBufferFrames = 1024;
}  // namespace

engine::Result<std::unique_ptr<MixerAudioPlayer>> MixerAudioPlayer::open(engine::Loop& loop) {
  using R = engine::Result<std::unique_ptr<MixerAudioPlayer>>;
  auto silent = [](const std::string& why) { return R::error("no sound device (" + why + "), so the game runs without sound"); };
  [[maybe_unused]] QuietStandardError quiet;  // nothing to quieten on Windows
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent(why);
  }
  Mix_AllocateChannels(kChannels);
  return R::ok(std::unique_ptr<MixerAudioPlayer>(new MixerAudioPlayer(loop)));
}

// The window may come up behind another one, or before it is shown at all: the music
// waits for it from the start, and the focus events tell us when it comes to the front.
MixerAudioPlayer::MixerAudioPlayer(engine::Loop& loop) : loop_(loop), foreground_(loop.window().focused()) {
  SDL_AddEventWatch(&onEvent, this);
}

MixerAudioPlayer::~MixerAudioPlayer() {
  SDL_DelEventWatch(&onEvent, this);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  music_.reset();
  cache_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioPlayer::onEvent(void* self, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT) {
    auto* player = static_cast<MixerAudioPlayer*>(self);
    if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) player->setForeground(false);
    if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) player->setForeground(true);
  }
  return 1;
}

engine::Result<Mix_Chunk*> MixerAudioPlayer::cached(const std::string& asset) {
  if (auto it = cache_.find(asset); it != cache_.end()) return engine::Result<Mix_Chunk*>::ok(it->second.get());
  auto chunk = loadChunk(loop_.assets(), asset);
  if (!chunk) return engine::Result<Mix_Chunk*>::error(chunk.error());
  Mix_Chunk* raw = chunk.value().get();
  cache_.emplace(asset, std::move(chunk).value());
  return engine::Result<Mix_Chunk*>::ok(raw);
}

engine::Task<engine::Done> MixerAudioPlayer::preload(std::vector<std::string> assets) {
  engine::Task<engine::Done> task(loop_);
  preloadFrom(std::move(assets), 0, "", task);
  return task;
}

// One sound a turn: decoding them all in one turn would hold up the frame drawn after it
// (the cover's first fade-ins).
void MixerAudioPlayer::preloadFrom(std::vector<std::string> assets, std::size_t next, std::string errors,
                                   engine::Task<engine::Done> task) {
  std::weak_ptr<int> alive = alive_;
  loop_.post([this, alive, task, assets = std::move(assets), next, errors = std::move(errors)]() mutable {
    if (alive.expired()) {
      task.fail("the audio player closed before preloading");
    } else if (next < assets.size()) {
      if (auto chunk = cached(assets[next]); !chunk) errors += (errors.empty() ? "" : "; ") + chunk.error();
      preloadFrom(std::move(assets), next + 1, std::move(errors), task);
    } else if (errors.empty()) {
      task.resolve({});
    } else {
      task.fail(errors);
    }
  });
}

engine::Result<engine::Done> MixerAudioPlayer::playEffect(const std::string& asset, double volume) {
  auto chunk = cached(asset);
  if (!chunk) return engine::Result<engine::Done>::error(chunk.error());
  auto channel = playOnFreeChannel(chunk.value(), volume);
  if (!channel) return engine::Result<engine::Done>::error("\"" + asset + "\": " + channel.error());
  return engine::Result<engine::Done>::ok({});
}

engine::Result<engine::Done> MixerAudioPlayer::playMusic(const std::string& asset, double volume) {
  auto music = loadMusic(loop_.assets(), asset);
  if (!music) return engine::Result<engine::Done>::error(music.error());
  stopMusic();
  music_ = std::move(music).value();
  trackVolume_ = volume;
  applyMusicVolume();
  if (Mix_PlayMusic(music_.get(), -1) != 0) {
    std::string why = Mix_GetError();
    music_.reset();
    return engine::Result<engine::Done>::error("cannot play \"" + asset + "\": " + why);
  }
  // Started while the window is away or the game paused: it waits like a track that was
  // already playing.
  followPause();
  return engine::Result<engine::Done>::ok({});
}

void MixerAudioPlayer::stopMusic() {
  Mix_HaltMusic();
  music_.reset();
}

std::unique_ptr<engine::SoundPlayer> MixerAudioPlayer::createPlayer() { return std::make_unique<MixerSoundPlayer>(loop_); }

void MixerAudioPlayer::setForeground(bool foreground) {
  foreground_ = foreground;
  followPause();
}

void MixerAudioPlayer::holdMusic(bool held) {
  held_ = held;
  followPause();
}

void MixerAudioPlayer::followPause() {
  if (!music_) return;
  bool pause = !foreground_ || held_;
  if (pause && !Mix_PausedMusic()) Mix_PauseMusic();
  if (!pause && Mix_PausedMusic()) Mix_ResumeMusic();
}

void MixerAudioPlayer::setLevels(const engine::SoundLevels& levels) {
  levels_ = levels;
  // Effects and one-shot players share the channels; the master volume scales them all,
  // the ones already sounding included.
  Mix_MasterVolume(mixerVolume(levels.muted ? 0.0 : levels.effects));
  applyMusicVolume();
}

void MixerAudioPlayer::applyMusicVolume() {
  Mix_VolumeMusic(mixerVolume(levels_.muted ? 0.0 : trackVolume_ * levels_.music));
}

}  // namespace audio_player
