/*
 * Passes on the whole preloadedEffects list, so a sound added there is loaded without a change
 * here.
 */
#include "shell/audio_preload.h"

#include <iterator>

#include "engine/runtime/audio_player.h"

namespace orvanta {

std::optional<engine::Task<engine::Done>> AudioPreload(engine::AudioPlayer* player) {
  if (!player) return std::nullopt;
  return player->preload({std::begin(preloadedEffects), std::end(preloadedEffects)});
}

}  // namespace orvanta
