#include "mixer_sound_player.h"

namespace audio_player {

engine::Task<engine::Done> MixerSoundPlayer::play(const std::string& asset) {
  stop();
  engine::Task<engine::Done> task(loop_);
  auto chunk = loadChunk(loop_.assets(), asset);
  if (!chunk) {
    task.fail(chunk.error());
    return task;
  }
  auto channel = playOnFreeChannel(chunk.value().get(), 1.0);
  if (!channel) {
    task.fail("\"" + asset + "\": " + channel.error());
    return task;
  }
  chunk_ = std::move(chunk).value();
  channel_ = channel.value();
  watch_ = loop_.timers().every(engine::milliseconds(100), [this](std::int64_t) {
    if (!playing()) stop();
  });
  task.resolve({});
  return task;
}

void MixerSoundPlayer::stop() {
  watch_.cancel();
  // Freeing the sound also halts the channel if it is still playing it.
  chunk_.reset();
  channel_ = -1;
}

bool MixerSoundPlayer::playing() const {
  return chunk_ && channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == chunk_.get();
}

}  // namespace audio_player
