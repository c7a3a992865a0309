/*
 * Reads the save file once, without changing it, and reports on it. runSavesTool checks the
 * arguments and picks the folder, scan() decodes the file into a Scan, and show() or check() turns
 * that into text and an exit code without going back to the file. Where an error is caught decides
 * its meaning: one raised while decoding is a finding about the file and gives 1, while one from
 * finding the folder or reading the file gives 2.
 */
#include "saves_tool.h"

#include <map>
#include <optional>
#include <ostream>

#include "box.h"
#include "documents_folder.h"
#include "file_system.h"
#include "frame.h"
#include "game_adapters.h"
#include "save_repo.h"
#include "store_error.h"

namespace orvanta {
namespace {

constexpr const char* usage =
    "usage: orvanta-saves show [FOLDER]    print each slot's saved game\n"
    "       orvanta-saves check [FOLDER]   check the saves for damage\n"
    "FOLDER is the folder holding the save files; by default the documents folder.\n";

// Folders come and go as UTF-8 on every platform: Windows would read and write a plain
// string in its legacy code page, and a documents folder with letters beyond it would be
// lost on the way.
std::filesystem::path fromUtf8(const std::string& text) { return std::u8string(text.begin(), text.end()); }

// The bytes are copied into a plain string because a char8_t string cannot be written to a
// std::ostream.
std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// What a read-only pass over the save file found.
struct Scan {
  std::filesystem::path file;
  bool onlyCompaction = false;  // the data file is missing and the game would restore this one
  std::uint64_t size = 0;
  std::uint64_t frames = 0;
  // Sorted by key, so the slots print in key order whatever order they were saved in.
  std::map<Key, GameContent> slots;
  std::optional<std::uint64_t> damageAt;  // where the sound part ends, if before the end
  // When this is set, damageAt is set too; show() and check() rely on that and dereference
  // damageAt without testing it.
  std::optional<std::string> unreadable;  // content the game refuses to open
};

Scan scan(const std::filesystem::path& folder) {
  Scan result;
  const BoxFiles files = BoxFiles::of(folder, SaveRepo::boxName);
  auto fs = platformFileSystem();
  result.file = files.data;
  // The compaction file counts only when the data file is missing; if both exist, the data file is
  // read.
  if (!fs->exists(files.data) && fs->exists(files.compaction)) {
    result.file = files.compaction;
    result.onlyCompaction = true;
  }
  if (!fs->exists(result.file)) return result;
  // The opened file is a temporary and closes at the end of this statement; the rest works on the
  // bytes in memory.
  const auto bytes = readWholeFile(*fs->open(result.file, FileSystem::Mode::read));
  result.size = bytes.size();

  AdapterRegistry registry;
  registerGameAdapters(registry);
  std::uint64_t offset = 0;
  try {
    // The loop ends both at the end of the file and at a frame that is not sound; the offset tells
    // them apart. With a good frame of 40 bytes and a broken one of 38, it stops at 40 of 78, and
    // 40 is where the damage starts.
    while (auto frame = decodeFrame(bytes, offset, registry)) {
      // A frame without a value deletes its key. It still counts as a frame, so there can be more
      // frames than saved games.
      if (!frame->value) {
        result.slots.erase(frame->key);
      } else if (const auto* record = frame->value->as<GameContent>()) {
        result.slots.insert_or_assign(frame->key, *record);
      } else {
        // Caught just below, before the offset moves on, so the position reported is the start of
        // this frame.
        throw StoreError("the value under the key " + describeKey(frame->key) + " is not a saved game.");
      }
      ++result.frames;
      offset += frame->length;
    }
    if (offset < bytes.size()) result.damageAt = offset;
  } catch (const StoreError& error) {
    result.damageAt = offset;
    result.unreadable = error.what();
  }
  return result;
}

std::string slotName(const Key& key) {
  const auto* text = std::get_if<std::string>(&key);
  return text ? *text : describeKey(key);
}

int show(const Scan& s, std::ostream& out) {
  if (s.size == 0 && s.slots.empty() && !s.unreadable) {
    out << "No saved games in " << utf8(s.file.parent_path()) << ".\n";
    return 0;
  }
  for (const auto& [key, record] : s.slots) out << "Slot " << slotName(key) << ": " << record.toString() << "\n";
  // Reached when the file has bytes but yields no game, for instance when its first frame is
  // broken; the damage is still reported after this line.
  if (s.slots.empty()) out << "No saved games in " << utf8(s.file) << ".\n";
  if (s.unreadable) {
    out << "The game cannot open this file: at byte " << *s.damageAt << ", " << *s.unreadable << "\n";
    return 1;
  }
  if (s.damageAt) {
    out << "The file is damaged from byte " << *s.damageAt << " on; the games above are the ones the game will keep.\n";
    return 1;
  }
  return 0;
}

int check(const Scan& s, std::ostream& out) {
  // A compaction file found alone is reported even when it is empty.
  if (s.size == 0 && !s.onlyCompaction) {
    out << "No saves to check in " << utf8(s.file.parent_path()) << ".\n";
    return 0;
  }
  if (s.onlyCompaction) out << "Only " << utf8(s.file.filename()) << " is present; the game will restore it when it starts.\n";
  // Tested before damageAt, because both are set in this case and the other message would hide the
  // reason.
  if (s.unreadable) {
    out << "Damaged: " << utf8(s.file) << " cannot be opened by the game. At byte " << *s.damageAt << " of " << s.size << ": " << *s.unreadable
        << "\n";
    return 1;
  }
  if (s.damageAt) {
    out << "Damaged: " << utf8(s.file) << " is sound up to byte " << *s.damageAt << " of " << s.size << " (" << s.frames
        << " frames). The game will cut it there when it next starts; what follows is lost.\n";
    return 1;
  }
  out << "Sound: " << utf8(s.file) << ", " << s.size << " bytes, " << s.frames << " frames, " << s.slots.size() << " saved games.\n";
  return 0;
}

}  // namespace

int runSavesTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  // The empty case comes first, so args[0] is not read when there is none.
  if (args.empty() || args.size() > 2 || (args[0] != "show" && args[0] != "check")) {
    err << usage;
    return 2;
  }
  try {
    // With a folder given, the documents folder is not looked up, so failing to find it cannot
    // stop the tool.
    const std::filesystem::path folder = args.size() == 2 ? fromUtf8(args[1]) : documentsFolder();
    const Scan s = scan(folder);
    return args[0] == "show" ? show(s, out) : check(s, out);
  } catch (const StoreError& error) {
    err << "orvanta-saves: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace orvanta
