#include "engine/runtime/assets.h"

#include <SDL.h>

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

Assets Assets::fromProgram() {
  fs::path dir;
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  } else {
    std::error_code ec;
    dir = fs::current_path(ec);
  }
  // The installed game has data/ beside the program; test programs live a few folders
  // below the build root, where the build puts data/.
  for (int up = 0; up < 6 && !dir.empty(); ++up) {
    std::error_code ec;
    if (fs::is_directory(dir / "data" / "assets", ec)) return Assets(dir / "data");
    if (!dir.has_parent_path() || dir.parent_path() == dir) break;
    dir = dir.parent_path();
  }
  return Assets(fs::path());
}

Result<fs::path> Assets::find(std::string_view name) const {
  fs::path relative{std::string(name)};
  // Not is_absolute(): on Windows "/etc/passwd" and "C:x" are not absolute, yet either
  // would replace the data folder it is joined to.
  if (name.empty() || relative.has_root_path()) {
    return Result<fs::path>::error("not an asset name: \"" + std::string(name) + "\"");
  }
  for (const auto& part : relative) {
    if (part == "..") return Result<fs::path>::error("asset name leaves the data folder: \"" + std::string(name) + "\"");
  }
  if (dataDir_.empty()) {
    return Result<fs::path>::error("missing asset \"" + std::string(name) + "\": no data folder beside the program");
  }
  fs::path full = dataDir_ / relative;
  std::error_code ec;
  if (!fs::is_regular_file(full, ec)) {
    return Result<fs::path>::error("missing asset \"" + std::string(name) + "\" (looked for " + full.string() + ")");
  }
  return Result<fs::path>::ok(full);
}

}  // namespace engine
