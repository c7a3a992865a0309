// The C interface hosts start the engine through (the handles' insides are in
// engine_object.h; the Windows host's own operations in embedding_windows.cpp).
#include "engine/embed/embedding.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/embed/app.h"
#include "engine/embed/plugin_registrar.h"
#include "engine/embed/services.h"
#include "engine/runtime/loop.h"
#include "engine_object.h"
#include "windows_loop_driver.h"

namespace fs = std::filesystem;

namespace {

// One per thread: a failure is seen only by the thread whose call failed.
thread_local std::string lastError;

void setError(std::string message) { lastError = std::move(message); }

// Paths come as UTF-8, which Windows would otherwise read in its legacy code page.
fs::path fromUtf8(const char* text) { return fs::path(reinterpret_cast<const char8_t*>(text)); }

// Relative paths of the project description start from the program's folder.
fs::path resolve(const char* path) {
  // A null or empty path stays empty instead of becoming the program's folder, so that the caller
  // can tell that none was given.
  fs::path p = path ? fromUtf8(path) : fs::path();
  if (p.empty() || p.is_absolute()) return p;
  fs::path base;
  // SDL allocates this string, so it is copied and then freed. If SDL has no base path, base stays
  // empty and the path remains relative to the working directory.
  if (char* dir = SDL_GetBasePath()) {
    base = fromUtf8(dir);
    SDL_free(dir);
  }
  return base / p;
}

}  // namespace

struct OrvViewController {
  std::unique_ptr<OrvEngine> engine;
#ifdef _WIN32
  // Goes before the engine: it turns the engine's loop from the host's message loop.
  std::unique_ptr<engine::WindowsLoopDriver> driver;
#endif
};

extern "C" {

// The pointer leads into this thread's string, so a host should copy the text before its next call
// that may fail. A later success does not clear it.
const char* orv_last_error(void) { return lastError.c_str(); }

// Loads the game code but runs none of its entry point: the loop and services are made only when a
// view controller starts the engine. The caller owns the result until it passes it to
// orv_view_controller_create.
OrvEngine* orv_engine_create(const OrvProject* project) {
  if (!project || !project->app_path || !*project->app_path) {
    setError("the project names no game code");
    return nullptr;
  }
  std::string entry = project->entry_point && *project->entry_point ? project->entry_point : ORV_DEFAULT_ENTRY_POINT;
  auto app = engine::App::load(resolve(project->app_path), entry);
  if (!app) {
    setError(app.error());
    return nullptr;
  }
  std::vector<std::string> arguments;
  // The arguments are copied, so the host's array need not outlive this call. A null one becomes
  // an empty string, which keeps those after it at their positions.
  for (size_t i = 0; i < project->entry_argument_count; ++i) {
    const char* a = project->entry_arguments[i];
    arguments.emplace_back(a ? a : "");
  }
  fs::path assets = resolve(project->assets_path);
  if (assets.empty()) assets = resolve("data/assets");
  return new OrvEngine(std::move(app).value(), std::move(arguments), std::move(assets));
}

void orv_engine_destroy(OrvEngine* engine) { delete engine; }

OrvViewController* orv_view_controller_create(int width, int height, const char* title, OrvEngine* engine) {
  std::unique_ptr<OrvEngine> owned(engine);
  if (!owned) {
    setError("no engine to show");
    return nullptr;
  }
  auto controller = std::make_unique<OrvViewController>();
  {
#ifdef _WIN32
    // On Windows the view is a child of the host's window, which has the frame.
    engine::WindowsLoopDriver::leaveMessagesToHost();
    engine::WindowsLoopDriver::letHostSizeView();
    auto window = engine::Window::open({.title = title ? title : "",
                                        .width = width,
                                        .height = height,
                                        .borderless = true,
                                        .softwareAdvice = engine::WindowsLoopDriver::softwareAdvice()});
#else
    auto window = engine::Window::open({.title = title ? title : "", .width = width, .height = height});
#endif
    if (!window) {
      setError(window.error());
      return nullptr;
    }
    owned->start(std::move(window).value());
#ifdef _WIN32
    auto driver = engine::WindowsLoopDriver::start(*owned);
    if (!driver) {
      setError(driver.error());
      return nullptr;
    }
    controller->driver = std::move(driver).value();
#endif
  }
  controller->engine = std::move(owned);
  return controller.release();
}

// The controller keeps ownership; the pointer is good only while the controller lives.
OrvEngine* orv_view_controller_get_engine(OrvViewController* controller) { return controller->engine.get(); }

OrvView* orv_view_controller_get_view(OrvViewController* controller) { return &controller->engine->view; }

void orv_view_controller_destroy(OrvViewController* controller) { delete controller; }

void orv_view_controller_run(OrvViewController* controller) {
#ifdef __EMSCRIPTEN__
  // The browser turns the loop once per animation frame and waits between them itself;
  // this never returns. A game that quits leaves its last frame on the page.
  emscripten_set_main_loop_arg(
      [](void* engine) {
        auto& e = *static_cast<OrvEngine*>(engine);
        if (e.loop->quitting()) {
          emscripten_cancel_main_loop();
          return;
        }
        e.turn(0);
      },
      controller->engine.get(), 0, 1);
#else
  OrvEngine& e = *controller->engine;
  while (!e.loop->quitting()) e.turn(e.loop->waitBudgetMs());
#endif
}

void orv_view_show(OrvView* view) { view->engine->loop->window().show(); }

void orv_engine_reload_system_fonts(OrvEngine*) {}

void orv_engine_set_next_frame_callback(OrvEngine* engine, OrvFrameCallback callback, void* user_data) {
  // Good for one frame: the engine empties the list before calling what was in it, so a callback
  // that registers itself again waits for the following frame.
  if (callback) engine->nextFrame.emplace_back(callback, user_data);
}

void orv_engine_force_redraw(OrvEngine* engine) {
  // Before the engine is started there is no loop to ask, and the call does nothing.
  if (!engine->loop) return;
  engine->loop->requestFrame();
  engine->wake();
}

OrvPluginRegistrar* orv_engine_get_registrar_for_plugin(OrvEngine* engine, const char* plugin_name) {
  if (!engine->loop) {
    setError("the engine is not running yet: create its view controller first");
    return nullptr;
  }
  // Each registrar has its own allocation, so pointers already given out stay valid when the
  // vector grows. Asking twice with one name gives two registrars.
  engine->registrars.push_back(std::unique_ptr<OrvPluginRegistrar>(
      new OrvPluginRegistrar{engine::PluginRegistrar(plugin_name ? plugin_name : "", *engine->services, *engine->loop)}));
  return engine->registrars.back().get();
}

}  // extern "C"

engine::PluginRegistrar& orv_plugin_registrar_of(OrvPluginRegistrar* registrar) { return registrar->registrar; }
