/*
 * Finds the documents folder on POSIX from the environment and the user's user-dirs.dirs file.
 * documentsFolder requires HOME, picks the configuration folder, reads the whole file and hands
 * its text to xdgDocumentsFolder, which only parses and never touches the disk. An empty path from
 * the parser means no usable definition, and the result is then Documents under HOME.
 */
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "documents_folder.h"
#include "store_error.h"

namespace orvanta {

std::filesystem::path xdgDocumentsFolder(std::string_view userDirs, const std::filesystem::path& home) {
  // Lines look like  XDG_DOCUMENTS_DIR="$HOME/Documents"  or name an absolute path.
  constexpr std::string_view prefix = "XDG_DOCUMENTS_DIR=\"";
  std::filesystem::path found;
  while (!userDirs.empty()) {
    const std::size_t end = userDirs.find('\n');
    std::string_view line = userDirs.substr(0, end);
    userDirs = end == std::string_view::npos ? std::string_view() : userDirs.substr(end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.starts_with(prefix)) continue;
    line.remove_prefix(prefix.size());
    const std::size_t close = line.find('"');
    // A line without its closing quote is skipped, so a definition found earlier stays in force.
    if (close == std::string_view::npos) continue;
    std::string_view value = line.substr(0, close);
    if (value.starts_with("$HOME")) {
      value.remove_prefix(5);
      while (value.starts_with('/')) value.remove_prefix(1);
      // The slashes had to go first: joining a path that starts with one would discard `home`.
      // "$HOME/" leaves nothing and gives `home` itself.
      found = value.empty() ? home : home / std::string(value);
    } else if (value.starts_with('/')) {
      found = std::string(value);
    }
  }
  return found;  // the last definition wins, as in the shell
}

std::filesystem::path documentsFolder() {
  const char* homeVar = std::getenv("HOME");
  if (!homeVar || *homeVar == '\0') throw StoreError("Could not find the documents folder: HOME is not set.");
  const std::filesystem::path home = homeVar;
  const char* configVar = std::getenv("XDG_CONFIG_HOME");
  // An unset, empty or relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
  const std::filesystem::path config = configVar && *configVar == '/' ? std::filesystem::path(configVar) : home / ".config";
  std::ifstream file(config / "user-dirs.dirs");
  if (file) {
    std::stringstream text;
    text << file.rdbuf();
    std::filesystem::path folder = xdgDocumentsFolder(text.str(), home);
    if (!folder.empty()) return folder;
  }
  return home / "Documents";
}

}  // namespace orvanta
