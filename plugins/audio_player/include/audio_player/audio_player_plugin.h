// The audio player plugin: provides engine::AudioPlayer. The sound mixer and the audio
// device open once the game's first frame is drawn, and in a browser not before the
// player's first key, click or touch on the page (see DeferredAudioPlayer); without a
// usable device the reason goes to the standard error, and the game runs silent.
#pragma once

#include "engine/embed/plugin_registrar.h"

engine::Result<engine::Done> registerAudioPlayerPlugin(engine::PluginRegistrar& registrar);
