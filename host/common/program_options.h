// What the program answers without opening a window: `--version` and `--help` (or `-h`),
// for a player or a package tool asking which game this is. Any other argument goes on to
// the game code, as every argument always did.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The exit code when the arguments ask for the version or the help, which is then written
// to `out`; nothing when the game is to start. The first such argument answers.
std::optional<int> answerProgramOptions(const std::vector<std::string>& arguments, std::FILE* out);
