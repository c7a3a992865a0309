/*
 * Loads the game's code from a shared library and looks up its entry point by name; a failure of
 * either step comes back as an error naming the file.
 */
#include "engine/embed/app.h"

namespace engine {

App::App(SharedLibrary library, AppEntryPoint entry) : library_(std::move(library)), entry_(entry) {}
App::App(App&&) noexcept = default;
App& App::operator=(App&&) noexcept = default;
App::~App() = default;

Result<App> App::load(const std::filesystem::path& file, const std::string& entryPointName) {
  auto library = SharedLibrary::open(file);
  if (!library) return Result<App>::error("cannot load the game code '" + file.string() + "': " + library.error());
  auto entry = library.value().function<AppEntryPoint>(entryPointName);
  if (!entry) {
    return Result<App>::error("the game code '" + file.string() + "' has no entry point '" + entryPointName +
                              "': " + entry.error());
  }
  // The library moves in beside the pointer, since the function can be called only while its
  // library stays loaded.
  return Result<App>::ok(App(std::move(library).value(), entry.value()));
}

}  // namespace engine
