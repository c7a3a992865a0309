// The audio player plugin: opens the audio device and provides engine::AudioPlayer.
// Without a usable audio device the registration fails with the reason, and the game
// runs silent.
#pragma once

#include "engine/embed/plugin_registrar.h"

engine::Result<engine::Done> registerAudioPlayerPlugin(engine::PluginRegistrar& registrar);
