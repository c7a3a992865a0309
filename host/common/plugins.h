// The native plugins every host registers with the running engine, in this order: the
// audio player, then the URL launcher. Each registration function gets the registrar the
// engine returns for that plugin's name.
#pragma once

#include "engine/embed/embedding.h"

// A plugin that cannot start (no sound device, say) costs its feature, not the game: the
// reason goes to standard error and the others are registered all the same.
void registerPlugins(OrvEngine* engine);
