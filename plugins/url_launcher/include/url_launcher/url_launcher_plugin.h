// The URL launcher plugin: provides engine::UrlLauncher, which opens http and https
// addresses in the default browser (xdg-open on Linux, the shell on Windows).
#pragma once

#include "engine/embed/plugin_registrar.h"

engine::Result<engine::Done> registerUrlLauncherPlugin(engine::PluginRegistrar& registrar);
