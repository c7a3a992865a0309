/*
 * Provides a DeferredAudioPlayer, built on the registrar's loop, as the engine's AudioPlayer
 * service.
 */
#include "audio_player/audio_player_plugin.h"

#include "deferred_audio_player.h"

engine::Result<engine::Done> registerAudioPlayerPlugin(engine::PluginRegistrar& registrar) {
  return registrar.provide<engine::AudioPlayer>(std::make_unique<audio_player::DeferredAudioPlayer>(registrar.loop()));
}
