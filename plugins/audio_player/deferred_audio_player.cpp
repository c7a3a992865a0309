#include "deferred_audio_player.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <iostream>
#include <utility>

#include "engine/runtime/shared_library.h"
#include "mixer_library.h"

namespace audio_player {

namespace {

// Its address tells where the plugin's library is: the mixer's sits beside it.
void inThePlugin() {}

// How often the player looks whether the first frame has been drawn and sound is allowed,
// and then whether the mixer's library has loaded.
constexpr auto kFrameCheck = engine::milliseconds(16);

// A one-shot player without sound: every track fails with the reason.
class SilentSoundPlayer final : public engine::SoundPlayer {
 public:
  SilentSoundPlayer(engine::Executor& executor, std::string why) : executor_(executor), why_(std::move(why)) {}
  engine::Task<engine::Done> play(const std::string& asset) override {
    engine::Task<engine::Done> task(executor_);
    task.fail("\"" + asset + "\": " + why_);
    return task;
  }
  void stop() override {}
  bool playing() const override { return false; }

 private:
  engine::Executor& executor_;
  std::string why_;
};

}  // namespace

engine::Result<MixerDevice> DeferredAudioPlayer::loadMixer() {
  using R = engine::Result<MixerDevice>;
  const void* here = reinterpret_cast<const void*>(&inThePlugin);
  auto openDevice = engine::SharedLibrary::keptFunction<OpenMixerDevice>(here, ORVANTA_MIXER_LIBRARY, kOpenMixerDevice);
  auto make = openDevice ? engine::SharedLibrary::keptFunction<MakeMixerAudioPlayer>(here, ORVANTA_MIXER_LIBRARY,
                                                                                     kMakeMixerAudioPlayer)
                         : engine::Result<MakeMixerAudioPlayer>::error(openDevice.error());
  auto close = make ? engine::SharedLibrary::keptFunction<CloseMixerDevice>(here, ORVANTA_MIXER_LIBRARY, kCloseMixerDevice)
                    : engine::Result<CloseMixerDevice>::error(make.error());
  if (!close) return R::error("the sound library could not be loaded (" + close.error() + "), so the game runs without sound");
  std::string noDevice;
  if (!openDevice.value()(noDevice)) return R::error(noDevice);
  return R::ok({make.value(), close.value()});
}

bool DeferredAudioPlayer::soundAllowed() {
#ifdef __EMSCRIPTEN__
  // The browser's own note of the player's first key, click or touch on the page, which is
  // what lets an audio context start: a touch counts as it ends, Esc not at all. A browser
  // that keeps no such note starts the page's sound on a later key or click by itself.
  return EM_ASM_INT({ return !navigator.userActivation || navigator.userActivation.hasBeenActive ? 1 : 0; }) != 0;
#else
  return true;
#endif
}

DeferredAudioPlayer::DeferredAudioPlayer(engine::Loop& loop, LoadMixer load, SoundAllowed allowed)
    : loop_(loop), load_(std::move(load)), allowed_(std::move(allowed)) {
  whenToOpen_ = loop_.timers().every(kFrameCheck, [this](std::int64_t) {
    if (loop_.framesDrawn() == 0 || !allowed_()) return;
#ifdef __EMSCRIPTEN__
    // The browser gives the page no threads: the mixer opens here, on the loop.
    open();
    return;
#endif
    if (!loading_.valid()) {
      startLoading();
    } else if (loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      mixer();
    }
  });
}

void DeferredAudioPlayer::startLoading() {
  std::promise<engine::Result<MixerDevice>> loaded;
  loading_ = loaded.get_future();
  worker_ = std::thread([load = load_, loaded = std::move(loaded), close = closeOnWorker_.get_future()]() mutable {
    auto made = load();
    const CloseMixerDevice closeDevice = made ? made.value().close : nullptr;
    loaded.set_value(std::move(made));
    if (closeDevice) {
      close.wait();
      closeDevice();
    }
    // SDL lets go of what it keeps for a thread (its error message) by itself only for
    // threads it made.
    SDL_TLSCleanup();
  });
}

DeferredAudioPlayer::~DeferredAudioPlayer() {
  whenToOpen_.cancel();
  mixer_.reset();
  if (worker_.joinable()) {
    closeOnWorker_.set_value();
    worker_.join();
  } else if (closeHere_) {
    closeHere_();
  }
  for (auto& preload : preloads_) preload.task.fail("the audio player closed before preloading");
}

engine::AudioPlayer* DeferredAudioPlayer::mixer() {
  if (!tried_ && allowed_()) open();
  return mixer_.get();
}

std::string DeferredAudioPlayer::why() const {
  return tried_ ? failure_ : "no sound before the player's first key, click or touch";
}

void DeferredAudioPlayer::open() {
  tried_ = true;
  whenToOpen_.cancel();
  // A sound wanted before the load began loads the library and opens the device here and
  // now; one wanted while they load waits for them.
  const bool here = !loading_.valid();
  auto made = here ? load_() : loading_.get();
  if (made) {
    if (here) closeHere_ = made.value().close;
    mixer_.reset(made.value().make(loop_));
  } else {
    failure_ = made.error();
  }
  const auto music = std::exchange(music_, std::nullopt);
  if (!mixer_) {
    std::cerr << "audio player: " << failure_ << '\n';
    for (auto& preload : preloads_) preload.task.fail(failure_);
    preloads_.clear();
    return;
  }
  mixer_->setLevels(levels_);
  if (held_) mixer_->holdMusic(true);
  if (music) (void)mixer_->playMusic(music->asset, music->volume);
  for (auto& preload : preloads_) {
    mixer_->preload(std::move(preload.assets)).then([task = preload.task](const engine::Result<engine::Done>& done) mutable {
      if (done) {
        task.resolve({});
      } else {
        task.fail(done.error());
      }
    });
  }
  preloads_.clear();
}

engine::Task<engine::Done> DeferredAudioPlayer::preload(std::vector<std::string> assets) {
  // Open: passed on. Tried and failed: fails at once. Not tried yet: queued, without opening the
  // mixer.
  if (mixer_) return mixer_->preload(std::move(assets));
  engine::Task<engine::Done> task(loop_);
  if (tried_) {
    task.fail(failure_);
  } else {
    preloads_.push_back({std::move(assets), task});
  }
  return task;
}

engine::Result<engine::Done> DeferredAudioPlayer::playEffect(const std::string& asset, double volume) {
  if (auto* player = mixer()) return player->playEffect(asset, volume);
  return engine::Result<engine::Done>::error(why());
}

// A track asked for before sound is allowed starts as the mixer opens.
engine::Result<engine::Done> DeferredAudioPlayer::playMusic(const std::string& asset, double volume) {
  if (auto* player = mixer()) return player->playMusic(asset, volume);
  if (tried_) return engine::Result<engine::Done>::error(failure_);
  music_ = Track{asset, volume};
  return engine::Result<engine::Done>::ok({});
}

void DeferredAudioPlayer::stopMusic() {
  music_.reset();
  if (mixer_) mixer_->stopMusic();
}

std::unique_ptr<engine::SoundPlayer> DeferredAudioPlayer::createPlayer() {
  if (auto* player = mixer()) return player->createPlayer();
  return std::make_unique<SilentSoundPlayer>(loop_, why());
}

// The mixer takes the window's focus as it opens, and follows it from then on.
void DeferredAudioPlayer::setForeground(bool foreground) {
  if (mixer_) mixer_->setForeground(foreground);
}

void DeferredAudioPlayer::setLevels(const engine::SoundLevels& levels) {
  levels_ = levels;
  if (mixer_) mixer_->setLevels(levels);
}

void DeferredAudioPlayer::holdMusic(bool held) {
  held_ = held;
  if (mixer_) mixer_->holdMusic(held);
}

}  // namespace audio_player
