// Sound data from the game's files, owned: decoded sounds (Chunk) and streamed music
// (Music), each freed with the mixer's own call. Loading errors name the asset.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

#include "engine/runtime/assets.h"
#include "engine/runtime/result.h"

namespace audio_player {

struct FreeChunk {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct FreeMusic {
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using Chunk = std::unique_ptr<Mix_Chunk, FreeChunk>;
using Music = std::unique_ptr<Mix_Music, FreeMusic>;

engine::Result<Chunk> loadChunk(const engine::Assets& assets, const std::string& asset);
engine::Result<Music> loadMusic(const engine::Assets& assets, const std::string& asset);

// The mixer's volume for 0..1 (out-of-range values are clamped).
int mixerVolume(double volume);

// Starts `chunk` once on a free channel at `volume`; the channel, or an error.
engine::Result<int> playOnFreeChannel(Mix_Chunk* chunk, double volume);

}  // namespace audio_player
