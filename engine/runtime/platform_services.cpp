// Out-of-line destructors anchor the service interfaces' type information in the engine
// library, so the game code and every plugin agree on one type when finding services.
#include "engine/runtime/audio_player.h"
#include "engine/runtime/url_launcher.h"

namespace engine {

SoundPlayer::~SoundPlayer() = default;
AudioPlayer::~AudioPlayer() = default;
UrlLauncher::~UrlLauncher() = default;

}  // namespace engine
