// engine::SoundPlayer on the mixer: one track, once, streamed from its file on the music
// stream it shares with the background track (see MusicStream), so it follows the music
// level and pauses with the window like the background track. The file is closed when the
// track has played out (checked on the loop), when it is stopped, and when the player goes.
#pragma once

#include "engine/runtime/audio_player.h"
#include "engine/runtime/loop.h"
#include "music_stream.h"

namespace audio_player {

class MixerSoundPlayer final : public engine::SoundPlayer {
 public:
  // `stream` outlives the player.
  MixerSoundPlayer(engine::Loop& loop, MusicStream& stream) : loop_(loop), stream_(stream) {}
  ~MixerSoundPlayer() override { stop(); }
  MixerSoundPlayer(const MixerSoundPlayer&) = delete;
  MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

  engine::Task<engine::Done> play(const std::string& asset) override;
  void stop() override;
  bool playing() const override;

 private:
  engine::Loop& loop_;
  MusicStream& stream_;
  MusicStream::Ticket ticket_ = 0;
  engine::Timer watch_;
};

}  // namespace audio_player
