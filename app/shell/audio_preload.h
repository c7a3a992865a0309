// AudioPreload: loads the field's sound effects into the audio player's cache at start,
// so the first zombie is heard at once. Nobody waits for it and a failure is not shown;
// without an audio player (no sound device) there is nothing to load.
#pragma once

#include <optional>

#include "engine/runtime/done.h"
#include "engine/runtime/task.h"

namespace engine {
class AudioPlayer;
}

namespace orvanta {

inline constexpr const char* preloadedEffects[] = {
    "assets/audio/explosion.mp3",
    "assets/audio/footstep.mp3",
    "assets/audio/mosquito.mp3",
    "assets/audio/zombie.mp3",
};

// Starts loading all four at once; the task completes when all four are in the cache.
// Empty when there is no audio player.
std::optional<engine::Task<engine::Done>> AudioPreload(engine::AudioPlayer* player);

}  // namespace orvanta
