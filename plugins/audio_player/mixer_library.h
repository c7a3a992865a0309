// How the audio player plugin reaches the sound mixer's library (mixer_library.cpp): the
// one function it exports, under the name below. It opens the audio device and returns the
// player, or null with the reason in `error`.
#pragma once

#include <string>

#include "engine/runtime/audio_player.h"
#include "engine/runtime/loop.h"

namespace audio_player {

using OpenMixerAudioPlayer = engine::AudioPlayer* (*)(engine::Loop& loop, std::string& error);
inline constexpr const char* kOpenMixerAudioPlayer = "orv_open_mixer_audio_player";

}  // namespace audio_player
