// The C interface hosts start the engine through. The engine object owns, in the order
// they must go on shutdown: the game's services and the objects it left in them, then the
// loop with its window, then the game code's library, whose code all of those ran.
#include "engine/embed/embedding.h"

#include <SDL.h>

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

namespace fs = std::filesystem;

namespace {

thread_local std::string lastError;

void setError(std::string message) { lastError = std::move(message); }

// Relative paths of the project description start from the program's folder.
fs::path resolve(const char* path) {
  fs::path p = path ? fs::path(path) : fs::path();
  if (p.empty() || p.is_absolute()) return p;
  fs::path base;
  if (char* dir = SDL_GetBasePath()) {
    base = dir;
    SDL_free(dir);
  }
  return base / p;
}

}  // namespace

struct OrvPluginRegistrar {
  engine::PluginRegistrar registrar;
};

struct OrvView {
  OrvEngine* engine;
};

struct OrvEngine {
  OrvEngine(engine::App loaded, std::vector<std::string> args, fs::path assets)
      : app(std::move(loaded)), arguments(std::move(args)), assetsFolder(std::move(assets)) {}
  ~OrvEngine() {
    registrars.clear();
    services.reset();
    loop.reset();
  }

  void start(std::unique_ptr<engine::Window> window) {
    // Asset names start with "assets/": they are found in the folder holding the assets.
    loop = std::make_unique<engine::Loop>(std::move(window), engine::Assets(assetsFolder.parent_path()), clock);
    services = std::make_unique<engine::Services>();
    context = std::make_unique<engine::EntryContext>(engine::EntryContext{arguments, *services, *loop});
    // The entry point runs on the first turn, so that it finds the plugins the host
    // registers between creating the view and running it.
    loop->post([this] { app.start(*context); });
  }

  void frameDrawn() {
    auto due = std::exchange(nextFrame, {});
    for (auto& [callback, userData] : due) callback(userData);
  }

  engine::App app;
  std::vector<std::string> arguments;
  fs::path assetsFolder;
  engine::RealClock clock;
  std::unique_ptr<engine::Loop> loop;
  std::unique_ptr<engine::Services> services;
  std::unique_ptr<engine::EntryContext> context;
  std::vector<std::unique_ptr<OrvPluginRegistrar>> registrars;
  std::vector<std::pair<OrvFrameCallback, void*>> nextFrame;
  OrvView view{this};
};

struct OrvViewController {
  std::unique_ptr<OrvEngine> engine;
};

extern "C" {

const char* orv_last_error(void) { return lastError.c_str(); }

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
  try {
    owned->start(engine::Window::open({.title = title ? title : "", .width = width, .height = height}));
  } catch (const std::exception& e) {
    setError(e.what());
    return nullptr;
  }
  return new OrvViewController{std::move(owned)};
}

OrvEngine* orv_view_controller_get_engine(OrvViewController* controller) { return controller->engine.get(); }

OrvView* orv_view_controller_get_view(OrvViewController* controller) { return &controller->engine->view; }

void orv_view_controller_destroy(OrvViewController* controller) { delete controller; }

void orv_view_controller_run(OrvViewController* controller) {
  OrvEngine& e = *controller->engine;
  engine::Loop& loop = *e.loop;
  while (!loop.quitting()) {
    auto drawn = loop.framesDrawn();
    loop.turn(loop.waitBudgetMs());
    if (loop.framesDrawn() != drawn) e.frameDrawn();
  }
}

void orv_view_show(OrvView* view) { view->engine->loop->window().show(); }

void orv_engine_reload_system_fonts(OrvEngine*) {}

void orv_engine_set_next_frame_callback(OrvEngine* engine, OrvFrameCallback callback, void* user_data) {
  if (callback) engine->nextFrame.emplace_back(callback, user_data);
}

void orv_engine_force_redraw(OrvEngine* engine) {
  if (engine->loop) engine->loop->requestFrame();
}

OrvPluginRegistrar* orv_engine_get_registrar_for_plugin(OrvEngine* engine, const char* plugin_name) {
  if (!engine->loop) {
    setError("the engine is not running yet: create its view controller first");
    return nullptr;
  }
  engine->registrars.push_back(std::unique_ptr<OrvPluginRegistrar>(
      new OrvPluginRegistrar{engine::PluginRegistrar(plugin_name ? plugin_name : "", *engine->services, *engine->loop)}));
  return engine->registrars.back().get();
}

}  // extern "C"

engine::PluginRegistrar& orv_plugin_registrar_of(OrvPluginRegistrar* registrar) { return registrar->registrar; }
