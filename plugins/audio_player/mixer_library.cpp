// The sound mixer's library: SDL2_mixer and its decoders, opened by the audio player
// plugin once the game's first frame is on screen (see DeferredAudioPlayer).
#include "mixer_audio_player.h"
#include "mixer_library.h"

extern "C" engine::AudioPlayer* orv_open_mixer_audio_player(engine::Loop& loop, std::string& error) {
  auto player = audio_player::MixerAudioPlayer::open(loop);
  if (!player) {
    error = player.error();
    return nullptr;
  }
  return std::move(player).value().release();
}
