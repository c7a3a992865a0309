/*
 * Keeps the ticket of its latest start on the shared stream, and a timer that lets go once that
 * track is over.
 */
#include "mixer_sound_player.h"

namespace audio_player {

engine::Task<engine::Done> MixerSoundPlayer::play(const std::string& asset) {
  stop();
  engine::Task<engine::Done> task(loop_);
  auto started = stream_.start(loop_.assets(), asset, 1.0, 0);
  if (!started) {
    task.fail(started.error());
    return task;
  }
  ticket_ = started.value();
  // Also ends the watch when another start has taken the stream: the old ticket no longer matches.
  watch_ = loop_.timers().every(engine::milliseconds(100), [this](std::int64_t) {
    if (!playing()) stop();
  });
  task.resolve({});
  return task;
}

void MixerSoundPlayer::stop() {
  watch_.cancel();
  stream_.stop(ticket_);
  ticket_ = 0;
}

bool MixerSoundPlayer::playing() const { return stream_.playing(ticket_); }

}  // namespace audio_player
