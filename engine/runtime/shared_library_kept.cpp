// The libraries kept open for the rest of the process, the same on every platform: each
// file is opened once, however many callers ask for it.
#include <map>
#include <mutex>
#include <utility>

#include "engine/runtime/shared_library.h"

namespace engine {

Result<const SharedLibrary*> SharedLibrary::keep(const std::filesystem::path& file) {
  // Never freed: the libraries stay loaded, and what they hold stays reachable, until the
  // process ends.
  static auto* kept = new std::map<std::filesystem::path, SharedLibrary>();
  // The audio player loads the mixer's library on a thread of its own.
  static std::mutex keeping;
  std::lock_guard lock(keeping);
  if (auto it = kept->find(file); it != kept->end()) return Result<const SharedLibrary*>::ok(&it->second);
  auto opened = open(file);
  if (!opened) return Result<const SharedLibrary*>::error(opened.error());
  return Result<const SharedLibrary*>::ok(&kept->emplace(file, std::move(opened).value()).first->second);
}

}  // namespace engine
