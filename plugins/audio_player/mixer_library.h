// How the audio player plugin reaches the sound mixer's library (mixer_library.cpp): the
// three functions it exports, under the names below. The first opens the audio device, on
// any thread, and says why not when it cannot; the second makes the player on the device it
// opened, on the loop's thread; the third closes the device, on the thread that opened it,
// once the players are gone.
#pragma once

#include <string>

#include "engine/runtime/audio_player.h"
#include "engine/runtime/loop.h"

namespace audio_player {

using OpenMixerDevice = bool (*)(std::string& error);
inline constexpr const char* kOpenMixerDevice = "orv_open_mixer_device";
using MakeMixerAudioPlayer = engine::AudioPlayer* (*)(engine::Loop& loop);
inline constexpr const char* kMakeMixerAudioPlayer = "orv_make_mixer_audio_player";
using CloseMixerDevice = void (*)();
inline constexpr const char* kCloseMixerDevice = "orv_close_mixer_device";

// An open device: how to make its player, and how to close it.
struct MixerDevice {
  MakeMixerAudioPlayer make = nullptr;
  CloseMixerDevice close = nullptr;
};

}  // namespace audio_player
