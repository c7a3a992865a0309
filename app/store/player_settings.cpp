/*
 * Turns the player's settings into JSON text and back, and loads and saves that text through the
 * FileSystem it is handed. Reading gives usable settings even when the file is missing, unreadable
 * or malformed; a malformed one is renamed out of the way where possible, so that a later write
 * does not replace it. Writing goes through a temporary file and a rename. StoreErrors from the
 * file work end here and come back as messages or an empty result.
 */
#include "player_settings.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "documents_folder.h"
#include "store_error.h"

namespace orvanta {

using nlohmann::json;

namespace {

constexpr const char* kKnownKeys[] = {"version", "musicVolume", "effectsVolume", "muted", "fullScreen", "window"};

bool known(const std::string& key) {
  return std::find(std::begin(kKnownKeys), std::end(kKnownKeys), key) != std::end(kKnownKeys);
}

// So many files of unknown forms side by side mean something keeps writing them: the next
// one is left where it is rather than looked for a name for ever.
constexpr int kMostKeptAside = 100;

// The whole number a JSON value holds when it lies within [lowest, highest]. The parser
// keeps a large positive number as unsigned, and reading that as signed would wrap it
// (2^64 - 1 as -1), so each kind is compared in its own type.
std::optional<std::int64_t> integerWithin(const json& value, std::int64_t lowest, std::int64_t highest) {
  if (value.is_number_unsigned()) {
    auto n = value.get<std::uint64_t>();
    // The test for a negative highest comes first because casting it to unsigned would give a huge
    // bound that lets nearly everything through. Once n is at most highest it fits a signed 64-bit
    // number, so the casts after that cannot wrap.
    if (highest < 0 || n > std::uint64_t(highest) || std::int64_t(n) < lowest) return std::nullopt;
    return std::int64_t(n);
  }
  if (!value.is_number_integer()) return std::nullopt;
  auto n = value.get<std::int64_t>();
  if (n < lowest || n > highest) return std::nullopt;
  return n;
}

}  // namespace

// Keys this code does not know are written back from their stored JSON text, so loading and saving
// does not lose them. Text that does not parse is dropped.
std::string encodePlayerSettings(const PlayerSettings& s) {
  json j = json::object();
  for (const auto& [key, text] : s.otherKeys) {
    json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Known names are skipped here, or a "window" among the other keys would reach the file even
    // when s.window is empty.
    if (!known(key) && !value.is_discarded()) j[key] = std::move(value);
  }
  j.update({{"version", PlayerSettings::version},
            {"musicVolume", s.musicVolume},
            {"effectsVolume", s.effectsVolume},
            {"muted", s.muted},
            {"fullScreen", s.fullScreen}});
  if (s.window) {
    j["window"] = {{"x", s.window->x},
                   {"y", s.window->y},
                   {"width", s.window->width},
                   {"height", s.window->height},
                   {"maximised", s.window->maximised}};
  }
  return j.dump(2) + "\n";
}

// Returns nothing when the text is not a JSON object or its version is absent or different. A
// version written as 1.0 is refused too, since integerWithin takes no floating-point numbers.
std::optional<PlayerSettings> decodePlayerSettings(const std::string& text) {
  json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  auto version = j.find("version");
  if (version == j.end() || !integerWithin(*version, PlayerSettings::version, PlayerSettings::version)) {
    return std::nullopt;
  }
  // A key that is missing keeps its default; a key of the wrong kind, or a number beyond
  // what its field holds, means the file is not ours.
  PlayerSettings s;
  auto volume = [&](const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    // An out-of-range volume is pulled to the nearest bound, not refused: 1.7 loads as 1.0 and -3
    // as 0.0.
    out = std::clamp(it->get<double>(), 0.0, 1.0);
    return true;
  };
  auto flag = [&](const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
  };
  if (!volume("musicVolume", s.musicVolume) || !volume("effectsVolume", s.effectsVolume) ||
      !flag("muted", s.muted) || !flag("fullScreen", s.fullScreen)) {
    return std::nullopt;
  }
  if (auto w = j.find("window"); w != j.end()) {
    if (!w->is_object()) return std::nullopt;
    WindowPlacement p;
    // All four numbers must be there once a window is given; one missing refuses the whole file.
    // The limit of a million either way keeps the narrowing to int lossless.
    for (auto [key, field] : {std::pair{"x", &p.x}, {"y", &p.y}, {"width", &p.width}, {"height", &p.height}}) {
      auto it = w->find(key);
      if (it == w->end()) return std::nullopt;
      auto value = integerWithin(*it, -1'000'000, 1'000'000);
      if (!value) return std::nullopt;
      *field = int(*value);
    }
    if (auto it = w->find("maximised"); it != w->end()) {
      if (!it->is_boolean()) return std::nullopt;
      p.maximised = it->get<bool>();
    }
    // A window without a positive width and height is ignored, leaving s.window empty while the
    // other settings still load.
    if (p.width > 0 && p.height > 0) s.window = p;
  }
  for (const auto& [key, value] : j.items()) {
    if (!known(key)) s.otherKeys.emplace(key, value.dump());
  }
  return s;
}

// A missing file gives plain defaults with no message. Where the last member is given as false,
// the unusable file is still in its place.
LoadedSettings readPlayerSettings(FileSystem& fs, const std::filesystem::path& file) {
  if (!fs.exists(file)) return {};
  std::string text;
  try {
    auto bytes = readWholeFile(*fs.open(file, FileSystem::Mode::read));
    text.assign(bytes.begin(), bytes.end());
  } catch (const StoreError& error) {
    return {PlayerSettings{},
            std::string("The player settings could not be read, so the defaults apply and the file is left as it is: ") +
                error.what(),
            false};
  }
  if (auto settings = decodePlayerSettings(text)) return {*settings, std::nullopt};
  for (int attempt = 1; attempt <= kMostKeptAside; ++attempt) {
    std::filesystem::path aside = keptAsideName(file, attempt);
    // Names already taken are passed over because rename may replace its target, which would
    // destroy a file kept earlier.
    if (fs.exists(aside)) continue;
    try {
      fs.rename(file, aside);
    } catch (const StoreError& error) {
      return {PlayerSettings{},
              std::string("The player settings file is damaged or of an unknown form and could not be put aside, so "
                          "the defaults apply and the file is left as it is: ") +
                  error.what(),
              false};
    }
    return {PlayerSettings{}, "The player settings file is damaged or of an unknown form; it is kept as " +
                                  aside.string() + " and the defaults apply."};
  }
  return {PlayerSettings{},
          "The player settings file is damaged or of an unknown form, and so many are kept aside already that it is "
          "left as it is; the defaults apply.",
          false};
}

// For a.json the first attempt gives a.kept.json and the second a.kept-2.json, in the same folder.
std::filesystem::path keptAsideName(const std::filesystem::path& file, int attempt) {
  std::string name = file.stem().string() + ".kept";
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return file.parent_path() / (name + file.extension().string());
}

// Returns nothing on success, otherwise the error's text.
std::optional<std::string> writePlayerSettings(FileSystem& fs, const std::filesystem::path& file,
                                               const PlayerSettings& settings) {
  std::string text = encodePlayerSettings(settings);
  std::filesystem::path folder = file.parent_path();
  std::filesystem::path temporary = file;
  temporary += ".new";
  try {
    fs.createFolders(folder);
    {
      // Truncating clears whatever an interrupted write left under this name. The inner block
      // closes the file before it is renamed.
      auto out = fs.open(temporary, FileSystem::Mode::truncate);
      out->writeAt(0, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
      // The bytes must reach the disk before the rename, or a crash could leave the real name on
      // an incomplete file. Until the rename, the old settings stay untouched.
      out->sync();
    }
    fs.rename(temporary, file);
    fs.syncFolder(folder);
  } catch (const StoreError& error) {
    return error.what();
  }
  return std::nullopt;
}

// Gives nothing when the documents folder cannot be determined, so callers must check before
// reading or writing.
std::optional<std::filesystem::path> playerSettingsFile() {
  try {
    return documentsFolder() / PlayerSettings::fileName;
  } catch (const StoreError&) {
    return std::nullopt;
  }
}

}  // namespace orvanta
