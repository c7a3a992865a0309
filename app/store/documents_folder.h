// Where the player's documents live, the way the platform says it: the known Documents
// folder on Windows; on Linux the XDG documents folder from user-dirs.dirs, or ~/Documents.
#pragma once

#include <filesystem>
#include <string_view>

namespace orvanta {

// Throws StoreError when the platform names no such folder (no home at all).
std::filesystem::path documentsFolder();

// The XDG_DOCUMENTS_DIR line of a user-dirs.dirs text, with $HOME expanded against `home`;
// empty when the text names none.
std::filesystem::path xdgDocumentsFolder(std::string_view userDirs, const std::filesystem::path& home);

}  // namespace orvanta
