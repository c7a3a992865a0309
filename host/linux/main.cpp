// orvanta on Linux: opens the game's window, starts the engine with the game code from
// data/ beside the program, registers the audio player and the URL launcher, shows the
// window once the first frame is drawn and runs until the player closes it.
//
// `orvanta --version` and `orvanta --help` answer and end without a window.
//
// Exit codes: 0 after the window was closed (or the version or help printed); 1 when the game code, the window or the
// engine cannot be started (with the reason on standard error).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/plugins.h"
#include "common/program_options.h"
#include "common/run_log.h"
#include "engine/embed/embedding.h"

namespace {

bool haveDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

void showView(void* view) { orv_view_show(static_cast<OrvView*>(view)); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const auto answered = answerProgramOptions({arguments.begin(), arguments.end()}, stdout)) return *answered;
  startRunLog();
  crashIfTestAsks();
  const OrvProject project{
      .assets_path = "data/assets",
      .icu_data_path = nullptr,
      .app_path = "data/app.so",
      .entry_point = "",
      .entry_arguments = arguments.data(),
      .entry_argument_count = arguments.size(),
  };

  OrvEngine* engine = orv_engine_create(&project);
  if (!engine) {
    std::fprintf(stderr, "orvanta: %s\n", orv_last_error());
    return 1;
  }
  // Without a display the window library would fall back to drawing nowhere, and the
  // game would run unseen: say what to do instead.
  if (!haveDisplay()) {
    orv_engine_destroy(engine);
    std::fprintf(stderr, "orvanta: there is no display to open the window on (DISPLAY is not set); "
                         "to play without one, run it under a virtual display: xvfb-run %s\n",
                 argc > 0 ? argv[0] : "orvanta");
    return 1;
  }
  OrvViewController* controller = orv_view_controller_create(1280, 720, "orvanta", engine);
  if (!controller) {
    std::fprintf(stderr, "Failed to create view controller.\norvanta: %s\n", orv_last_error());
    return 1;
  }

  registerPlugins(engine);

  // The window stays hidden until there is a picture to show in it.
  orv_engine_set_next_frame_callback(engine, showView, orv_view_controller_get_view(controller));
  orv_engine_force_redraw(engine);
  orv_view_controller_run(controller);
  orv_view_controller_destroy(controller);
  return 0;
}
