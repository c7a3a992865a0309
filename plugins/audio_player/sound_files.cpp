/*
 * Resolves asset names to paths and loads them through SDL2_mixer, and turns volumes of 0 to 1
 * into the mixer's whole steps.
 */
#include "sound_files.h"

#include <algorithm>
#include <cmath>

namespace audio_player {

engine::Result<Chunk> loadChunk(const engine::Assets& assets, const std::string& asset) {
  auto path = assets.find(asset);
  if (!path) return engine::Result<Chunk>::error(path.error());
  Chunk chunk(Mix_LoadWAV(path.value().string().c_str()));
  if (!chunk) return engine::Result<Chunk>::error("cannot decode \"" + asset + "\": " + Mix_GetError());
  return engine::Result<Chunk>::ok(std::move(chunk));
}

engine::Result<Music> loadMusic(const engine::Assets& assets, const std::string& asset) {
  auto path = assets.find(asset);
  if (!path) return engine::Result<Music>::error(path.error());
  // Opens the file for streaming, so it stays in use until the Music is freed.
  Music music(Mix_LoadMUS(path.value().string().c_str()));
  if (!music) return engine::Result<Music>::error("cannot decode \"" + asset + "\": " + Mix_GetError());
  return engine::Result<Music>::ok(std::move(music));
}

// 0.3 becomes 38.4 and rounds to 38; 1.7 is clamped to 128. Clamping also matters below zero,
// where the mixer takes -1 as a query and changes nothing.
int mixerVolume(double volume) { return int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }

engine::Result<int> playOnFreeChannel(Mix_Chunk* chunk, double volume) {
  // The volume is set while the channel is idle, so no sound ever starts at the volume
  // the channel's previous sound had.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return engine::Result<int>::error("every sound channel is busy");
  Mix_Volume(channel, mixerVolume(volume));
  // The channel plays from the chunk's own samples, so the chunk must stay alive until the sound
  // ends.
  if (Mix_PlayChannel(channel, chunk, 0) < 0) return engine::Result<int>::error(std::string("cannot play: ") + Mix_GetError());
  return engine::Result<int>::ok(channel);
}

}  // namespace audio_player
