// The game code's entry point, which the engine finds by name in app.so and runs once its
// loop is up and the host's plugins are registered. The host's arguments are not used.
#include <iostream>
#include <memory>

#include "shell/app_shell.h"
#include "shell/audio_preload.h"
#include "core/reward_settings.h"
#include "engine/embed/app.h"
#include "engine/platform/system_ui.h"
#include "engine/runtime/audio_player.h"
#include "engine/runtime/url_launcher.h"
#include "store/player_settings.h"
#include "store/save_repo.h"

extern "C" __attribute__((visibility("default"))) void app_main(engine::EntryContext& context) {
  engine::requestImmersiveSystemUi();
  // Started, not waited for: the cover shows while the sounds load and the box opens.
  auto* audio = context.services.find<engine::AudioPlayer>();
  orvanta::AudioPreload(audio);
  auto repo = std::make_unique<orvanta::SaveRepo>(context.loop);
  repo->init();
  auto reward = orvanta::loadRewardSettings(context.loop.assets().dataDir() / orvanta::RewardSettings::fileName,
                                            orvanta::processEnvironment());
  for (const auto& problem : reward.problems) std::cerr << problem << '\n';
  // The player's own settings live beside the saves; with no documents folder they are
  // not kept.
  std::filesystem::path settingsFile = orvanta::playerSettingsFile().value_or(std::filesystem::path());
  // The engine keeps what the game leaves with its services until it shuts down, and
  // lets it go before it unloads the game code.
  (void)context.services.provide<orvanta::AppShell>("app",
                                                    std::make_unique<orvanta::AppShell>(context.loop, std::move(repo), audio,
                                                                                       context.services.find<engine::UrlLauncher>(), reward,
                                                                                       settingsFile));
}
