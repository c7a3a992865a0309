#include "mixer_audio_player.h"

#include "mixer_sound_player.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace audio_player {

namespace {

// ALSA, under SDL on Linux, tells every failed probe for a device on the standard error
// through its error handler: nine lines where there is no sound card. What went wrong
// comes back in SDL's error anyway, so while the device opens ALSA's messages go to a
// handler that drops them, and only those: every other line the process writes meanwhile
// still reaches the console. ALSA is the library SDL itself loads (by its soname); where it
// is not installed there is nothing to quieten.
class QuietSoundLibraries {
 public:
#ifdef __linux__
  QuietSoundLibraries() {
    alsa_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(alsa_, "snd_lib_error_set_handler"));
    if (setHandler_) setHandler_(&dropMessage);
  }
  ~QuietSoundLibraries() {
    if (setHandler_) setHandler_(nullptr);  // ALSA's own again, for whatever comes later
    if (alsa_) dlclose(alsa_);              // SDL holds it open while the device is
  }
  QuietSoundLibraries(const QuietSoundLibraries&) = delete;
  QuietSoundLibraries& operator=(const QuietSoundLibraries&) = delete;

 private:
  using Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
  using SetHandler = int (*)(Handler handler);
  static void dropMessage(const char*, int, const char*, int, const char*, ...) {}

  void* alsa_ = nullptr;
  SetHandler setHandler_ = nullptr;
#endif
};

// Effects overlap (an explosion over a zombie over footsteps), each on its own channel.
constexpr int kChannels = 16;
// About 23 ms of sound per buffer: effects follow the action closely.
constexpr int kBufferFrames = 1024;
}  // namespace

engine::Result<engine::Done> MixerAudioPlayer::openDevice() {
  using R = engine::Result<engine::Done>;
  auto silent = [](const std::string& why) { return R::error("no sound device (" + why + "), so the game runs without sound"); };
  [[maybe_unused]] QuietSoundLibraries quiet;  // nothing to quieten on Windows
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent(why);
  }
  Mix_AllocateChannels(kChannels);
  return R::ok({});
}

// The window may come up behind another one, or before it is shown at all: the music
// waits for it from the start, and the focus events tell us when it comes to the front.
MixerAudioPlayer::MixerAudioPlayer(engine::Loop& loop) : loop_(loop), stream_(loop.window().focused()) {
  SDL_AddEventWatch(&onEvent, this);
}

MixerAudioPlayer::~MixerAudioPlayer() {
  SDL_DelEventWatch(&onEvent, this);
  Mix_HaltChannel(-1);
  stream_.halt();
  cache_.clear();
}

void MixerAudioPlayer::closeDevice() {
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
  auto step = [this, task, assets = std::move(assets), next, errors = std::move(errors)]() mutable {
    if (next < assets.size()) {
      if (auto chunk = cached(assets[next]); !chunk) errors += (errors.empty() ? "" : "; ") + chunk.error();
      preloadFrom(std::move(assets), next + 1, std::move(errors), task);
    } else if (errors.empty()) {
      task.resolve({});
    } else {
      task.fail(errors);
    }
  };
  loop_.post(lifetime_.guard(std::move(step), [task]() mutable { task.fail("the audio player closed before preloading"); }));
}

engine::Result<engine::Done> MixerAudioPlayer::playEffect(const std::string& asset, double volume) {
  auto chunk = cached(asset);
  if (!chunk) return engine::Result<engine::Done>::error(chunk.error());
  auto channel = playOnFreeChannel(chunk.value(), volume);
  if (!channel) return engine::Result<engine::Done>::error("\"" + asset + "\": " + channel.error());
  return engine::Result<engine::Done>::ok({});
}

engine::Result<engine::Done> MixerAudioPlayer::playMusic(const std::string& asset, double volume) {
  auto started = stream_.start(loop_.assets(), asset, volume, -1);
  if (!started) return engine::Result<engine::Done>::error(started.error());
  background_ = started.value();
  return engine::Result<engine::Done>::ok({});
}

void MixerAudioPlayer::stopMusic() { stream_.stop(background_); }

std::unique_ptr<engine::SoundPlayer> MixerAudioPlayer::createPlayer() {
  return std::make_unique<MixerSoundPlayer>(loop_, stream_);
}

void MixerAudioPlayer::setForeground(bool foreground) { stream_.setForeground(foreground); }

void MixerAudioPlayer::holdMusic(bool held) { stream_.hold(held); }

void MixerAudioPlayer::setLevels(const engine::SoundLevels& levels) {
  // Effects share the channels; the master volume scales them all, the ones already
  // sounding included.
  Mix_MasterVolume(mixerVolume(levels.muted ? 0.0 : levels.effects));
  stream_.setLevels(levels);
}

}  // namespace audio_player
