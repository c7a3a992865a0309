// orvanta in the browser: the page's canvas is the window, the browser's animation frames
// turn the engine's loop, and the game code, the picture decoder, the network and the
// sound mixer are linked into this one program instead of being opened as libraries.
//
// The page (shell.html, page.js) has the saves' folder loaded from the browser's storage
// before this starts, and keeps it stored as the game writes to it.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "common/plugins.h"
#include "engine/embed/app.h"
#include "engine/embed/embedding.h"
#include "engine/runtime/linked_libraries.h"
#include "http_transport.h"
#include "image_decoder.h"
#include "mixer_library.h"

extern "C" void app_main(engine::EntryContext& context);
extern "C" SDL_Surface* orv_decode_image(const char* file);
extern "C" engine::HttpTransport* orv_open_http_transport(engine::Timers& timers, engine::Executor& executor,
                                                          const engine::HttpOptions& options);
extern "C" bool orv_open_mixer_device(std::string& error);
extern "C" engine::AudioPlayer* orv_make_mixer_audio_player(engine::Loop& loop);
extern "C" void orv_close_mixer_device();

namespace {

template <class Function>
void* address(Function* f) {
  return reinterpret_cast<void*>(f);
}

void linkLibraries() {
  engine::linkLibrary("app.so", {{ORV_DEFAULT_ENTRY_POINT, address(&app_main)}});
  engine::linkLibrary(ORVANTA_IMAGE_DECODER_LIBRARY, {{engine::kDecodeImage, address(&orv_decode_image)}});
  engine::linkLibrary(ORVANTA_HTTP_TRANSPORT_LIBRARY, {{engine::kOpenHttpTransport, address(&orv_open_http_transport)}});
  engine::linkLibrary(ORVANTA_MIXER_LIBRARY, {{audio_player::kOpenMixerDevice, address(&orv_open_mixer_device)},
                                              {audio_player::kMakeMixerAudioPlayer, address(&orv_make_mixer_audio_player)},
                                              {audio_player::kCloseMixerDevice, address(&orv_close_mixer_device)}});
}

// The page hears of the first frame: it takes its loading line away, and the benchmark
// times the start by it.
void firstFrame(void*) {
  EM_ASM(if (Module.orvantaFirstFrame) Module.orvantaFirstFrame(););
}

}  // namespace

int main() {
  linkLibraries();
  const OrvProject project{
      .assets_path = "data/assets",
      .icu_data_path = nullptr,
      .app_path = "data/app.so",
      .entry_point = "",
      .entry_arguments = nullptr,
      .entry_argument_count = 0,
  };
  OrvEngine* engine = orv_engine_create(&project);
  if (!engine) {
    std::fprintf(stderr, "orvanta: %s\n", orv_last_error());
    return 1;
  }
  // The page's canvas fills the page: the window is as large, in the page's own pixels.
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  OrvViewController* controller = orv_view_controller_create(std::max(1, int(std::lround(width))),
                                                             std::max(1, int(std::lround(height))), "orvanta", engine);
  if (!controller) {
    std::fprintf(stderr, "orvanta: %s\n", orv_last_error());
    return 1;
  }
  registerPlugins(engine);
  orv_engine_set_next_frame_callback(engine, firstFrame, nullptr);
  orv_engine_force_redraw(engine);
  orv_view_controller_run(controller);
  return 0;
}
