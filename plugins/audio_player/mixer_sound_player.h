// engine::SoundPlayer on the mixer: one sound, once, on a channel of its own choosing.
// The decoded sound is freed when it has played out (checked on the loop), when it is
// stopped, and when the player goes.
#pragma once

#include "engine/runtime/audio_player.h"
#include "engine/runtime/loop.h"
#include "sound_files.h"

namespace audio_player {

class MixerSoundPlayer final : public engine::SoundPlayer {
 public:
  explicit MixerSoundPlayer(engine::Loop& loop) : loop_(loop) {}
  ~MixerSoundPlayer() override { stop(); }
  MixerSoundPlayer(const MixerSoundPlayer&) = delete;
  MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

  engine::Task<engine::Done> play(const std::string& asset) override;
  void stop() override;
  bool playing() const override;

 private:
  engine::Loop& loop_;
  Chunk chunk_;
  int channel_ = -1;
  engine::Timer watch_;
};

}  // namespace audio_player
