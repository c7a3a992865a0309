// The sound mixer's library: SDL2_mixer and its decoders, opened by the audio player
// plugin once the game's first frame is on screen (see DeferredAudioPlayer).
#include "mixer_audio_player.h"
#include "mixer_library.h"

extern "C" bool orv_open_mixer_device(std::string& error) {
  auto opened = audio_player::MixerAudioPlayer::openDevice();
  if (!opened) error = opened.error();
  return bool(opened);
}

extern "C" engine::AudioPlayer* orv_make_mixer_audio_player(engine::Loop& loop) {
  return new audio_player::MixerAudioPlayer(loop);
}

extern "C" void orv_close_mixer_device() { audio_player::MixerAudioPlayer::closeDevice(); }
