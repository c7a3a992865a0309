// What the C handles of the embedding interface stand for, shared by the parts of the
// engine that serve hosts on every platform (embedding.cpp) and on Windows only
// (embedding_windows.cpp).
//
// The engine object owns, in the order they must go on shutdown: the game's services and
// the objects it left in them, then the loop with its window, then the game code's
// library, whose code all of those ran.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/embed/app.h"
#include "engine/embed/embedding.h"
#include "engine/embed/plugin_registrar.h"
#include "engine/embed/services.h"
#include "engine/runtime/loop.h"

namespace engine {
class WindowsLoopDriver;
}

struct OrvPluginRegistrar {
  engine::PluginRegistrar registrar;
};

struct OrvView {
  OrvEngine* engine;
};

struct OrvEngine {
  OrvEngine(engine::App loaded, std::vector<std::string> args, std::filesystem::path assets)
      : app(std::move(loaded)), arguments(std::move(args)), assetsFolder(std::move(assets)) {}
  ~OrvEngine() {
    // Whatever the last turn queued (a save on its way to the file) is done first.
    if (loop) loop->finishPosted();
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

  // One turn of the loop, then the callbacks waiting for a frame if one was drawn.
  void turn(int waitMs) {
    auto drawn = loop->framesDrawn();
    loop->turn(waitMs);
    if (loop->framesDrawn() != drawn) frameDrawn();
  }

  void frameDrawn() {
    auto due = std::exchange(nextFrame, {});
    for (auto& [callback, userData] : due) callback(userData);
  }

  // Asks for a turn soon: set when the turns are driven by a host's message loop rather
  // than by orv_view_controller_run.
  void wake() {
    if (wakeHost) wakeHost();
  }

  engine::App app;
  std::vector<std::string> arguments;
  std::filesystem::path assetsFolder;
  engine::RealClock clock;
  std::unique_ptr<engine::Loop> loop;
  std::unique_ptr<engine::Services> services;
  std::unique_ptr<engine::EntryContext> context;
  std::vector<std::unique_ptr<OrvPluginRegistrar>> registrars;
  std::vector<std::pair<OrvFrameCallback, void*>> nextFrame;
  std::function<void()> wakeHost;
  // Windows: the driver turning this engine from the host's message loop, while there is one.
  engine::WindowsLoopDriver* windowsDriver = nullptr;
  OrvView view{this};
};
