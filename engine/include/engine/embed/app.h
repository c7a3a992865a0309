// The game code: a shared library the engine loads by path, and its entry point, found by
// name. The entry point is a plain C function of type AppEntryPoint; it gets the entry
// arguments (the host's command line, program path left out) and the engine's services
// and loop, through which it shows its first screen.
//
// The library stays loaded as long as the App lives: whatever the game code left behind
// in the engine (screens, timers, callbacks) must be gone before the App is destroyed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/embed/services.h"
#include "engine/runtime/loop.h"
#include "engine/runtime/result.h"
#include "engine/runtime/shared_library.h"

namespace engine {

struct EntryContext {
  std::vector<std::string> arguments;  // UTF-8, in order
  Services& services;
  Loop& loop;
};

// In the game code: extern "C" void someName(engine::EntryContext& context);
using AppEntryPoint = void (*)(EntryContext& context);

class App {
 public:
  // A missing or unloadable file, or a library without the entry point, is an error
  // naming the file and, for a missing entry point, the name looked for.
  static Result<App> load(const std::filesystem::path& file, const std::string& entryPointName);

  App(App&&) noexcept;
  App& operator=(App&&) noexcept;
  ~App();

  void start(EntryContext& context) const { entry_(context); }

 private:
  App(SharedLibrary library, AppEntryPoint entry);
  SharedLibrary library_;
  AppEntryPoint entry_ = nullptr;
};

}  // namespace engine
