/*
 * Registers the plugins one after another through registerPlugin, which reports a null registrar,
 * an error result or a std::exception on standard error and then returns normally, so the next
 * registration still runs.
 */
#include "common/plugins.h"

#include <cstdio>
#include <exception>

#include "audio_player/audio_player_plugin.h"
#include "url_launcher/url_launcher_plugin.h"

namespace {

using RegisterPlugin = engine::Result<engine::Done> (*)(engine::PluginRegistrar&);

void registerPlugin(OrvEngine* engine, const char* name, RegisterPlugin registerFn) {
  OrvPluginRegistrar* registrar = orv_engine_get_registrar_for_plugin(engine, name);
  // Without a registrar registerFn is not called at all, as it takes one by reference.
  if (!registrar) {
    std::fprintf(stderr, "orvanta: cannot register plugin '%s': %s\n", name, orv_last_error());
    return;
  }
  try {
    auto done = registerFn(orv_plugin_registrar_of(registrar));
    if (!done) std::fprintf(stderr, "orvanta: cannot register plugin '%s': %s\n", name, done.error().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta: cannot register plugin '%s': %s\n", name, e.what());
  }
}

}  // namespace

void registerPlugins(OrvEngine* engine) {
  registerPlugin(engine, "audio_player", registerAudioPlayerPlugin);
  registerPlugin(engine, "url_launcher", registerUrlLauncherPlugin);
}
