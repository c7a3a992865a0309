// What the player chose for this computer: sound levels, mute, full screen, and where the
// window was. Kept in a small JSON file of its own in the documents folder, beside the
// saves and apart from them: nothing here ever touches the save box.
//
// Reading never fails the game: a missing file gives the defaults; a file that is damaged
// or of a form this game does not know gives the defaults too, with a problem text the
// game logs once (and the file is then written over with the defaults). Writing goes to a
// temporary file beside it, which replaces the old one in one rename once it is on disk, so
// a crash mid-write leaves the old settings or the new, never half of them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "file_system.h"

namespace orvanta {

// The window's place on the desktop and its size while not full screen, in the window's
// screen units (desktop pixels on Linux; units of a 96-DPI screen on Windows).
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

struct PlayerSettings {
  static constexpr const char* fileName = "orvanta-settings.json";
  static constexpr int version = 1;

  double musicVolume = 1.0;    // 0 (silent) to 1 (as recorded)
  double effectsVolume = 1.0;  // 0 to 1
  bool muted = false;
  bool fullScreen = false;
  std::optional<WindowPlacement> window;  // none until the game has been closed once

  bool operator==(const PlayerSettings&) const = default;
};

std::string encodePlayerSettings(const PlayerSettings& settings);
// The settings a text holds, or none when it is not settings of this game's form.
// Volumes outside 0..1 are brought inside; a window of no size is dropped.
std::optional<PlayerSettings> decodePlayerSettings(const std::string& text);

struct LoadedSettings {
  PlayerSettings settings;
  std::optional<std::string> problem;  // one line for the log, when the file was unusable
};

LoadedSettings readPlayerSettings(FileSystem& fs, const std::filesystem::path& file);
// Throws StoreError when the file cannot be written; the old file is then left as it was.
void writePlayerSettings(FileSystem& fs, const std::filesystem::path& file, const PlayerSettings& settings);

}  // namespace orvanta
