#include "audio_player/audio_player_plugin.h"

#include "mixer_audio_player.h"

engine::Result<engine::Done> registerAudioPlayerPlugin(engine::PluginRegistrar& registrar) {
  auto player = audio_player::MixerAudioPlayer::open(registrar.loop());
  if (!player) return engine::Result<engine::Done>::error("plugin '" + registrar.pluginName() + "': " + player.error());
  return registrar.provide<engine::AudioPlayer>(std::move(player).value());
}
