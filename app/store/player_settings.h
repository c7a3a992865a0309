// What the player chose for this computer: sound levels, mute, full screen, and where the
// window was. Kept in a small JSON file of its own in the documents folder, beside the
// saves and apart from them: nothing here ever touches the save box.
//
// Reading never fails the game, and never loses what the player chose:
//   - a missing file gives the defaults;
//   - a file that is there but cannot be read (held open by another program, a synced
//     folder offline) gives the defaults for this session and is left alone: nothing is
//     written over it until the next start reads it again;
//   - a file that is damaged or of a form this game does not know (a later version's) is
//     first renamed aside, beside it, and the defaults apply; the player or a later game
//     can still take it back.
// Each of the last two gives one line for the log. Keys this game does not know in a file
// it understands are kept and written back as they came. Writing goes to a temporary file
// beside it, which replaces the old one in one rename once it is on disk, so a crash
// mid-write leaves the old settings or the new, never half of them.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "file_system.h"

namespace orvanta {

// The window's place on the desktop and its size as a normal window (neither full screen,
// maximised nor minimised), in the window's screen units (desktop pixels on Linux; units
// of a 96-DPI screen on Windows), and whether it was maximised over that place.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool maximised = false;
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
  // Keys this game does not know, each with its value as JSON text, written back as they
  // came: a later version's settings survive a session of this one.
  std::map<std::string, std::string> otherKeys;

  bool operator==(const PlayerSettings&) const = default;
};

std::string encodePlayerSettings(const PlayerSettings& settings);
// The settings a text holds, or none when it is not settings of this game's form.
// Volumes outside 0..1 are brought inside; a window of no size is dropped.
std::optional<PlayerSettings> decodePlayerSettings(const std::string& text);

struct LoadedSettings {
  PlayerSettings settings;
  std::optional<std::string> problem;  // one line for the log, when the file was unusable
  // False when the file is there but could not be read, or could not be put aside: it must
  // not be written over this session.
  bool writable = true;
};

// Reads the settings; a file of an unknown form is renamed to keptAsideName() first.
LoadedSettings readPlayerSettings(FileSystem& fs, const std::filesystem::path& file);
// Where a file of an unknown form goes: "orvanta-settings.kept.json" beside it, or
// "orvanta-settings.kept-2.json" and on when that is taken, so no earlier one is lost.
std::filesystem::path keptAsideName(const std::filesystem::path& file, int attempt);
// Writes the settings; when the file cannot be written, says why, and the old file is left
// as it was.
std::optional<std::string> writePlayerSettings(FileSystem& fs, const std::filesystem::path& file,
                                               const PlayerSettings& settings);

// The settings file in the player's documents folder, beside the saves; none when the
// platform names no documents folder, and the settings are then not kept.
std::optional<std::filesystem::path> playerSettingsFile();

}  // namespace orvanta
