// Fuzz target: arbitrary bytes as a save file. The frame reader must stop or throw a
// StoreError, never crash; a box opened from the bytes must cut the file exactly where the
// reader stopped, take a new save, and give it back after a reopen.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/box_store.h"
#include "store/frame_log.h"
#include "store/game_adapters.h"
#include "store/manual_executor.h"
#include "store/store_error.h"

namespace {

using namespace orvanta;

const std::filesystem::path& scratch() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path f = std::filesystem::temp_directory_path() / ("orvanta-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

void check(bool ok) {
  if (!ok) __builtin_trap();
}

// Opens the box with a fresh store; nullptr when the open failed.
std::shared_ptr<Box> open(BoxStore& store, ManualExecutor& executor) {
  std::shared_ptr<Box> opened;
  store.openBox<GameContent>("Game", [&](std::shared_ptr<Box> box, const std::optional<std::string>&) { opened = std::move(box); });
  executor.runAll();
  return opened;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  std::ostringstream console;
  AdapterRegistry registry;
  registerGameAdapters(registry, console);

  std::optional<std::uint64_t> sound;
  try {
    sound = readLog(bytes, registry, [](DecodedFrame&&, std::uint64_t) {});
    check(*sound <= size);
  } catch (const StoreError&) {
  }

  const BoxFiles files = BoxFiles::of(scratch(), "Game");
  std::filesystem::remove(files.compaction);
  std::ofstream(files.data, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  ManualExecutor executor;
  auto store = std::make_unique<BoxStore>(executor, platformFileSystem(), console);
  registerGameAdapters(store->adapters(), console);
  store->init(scratch());
  auto box = open(*store, executor);
  if (!box) return 0;  // bad content, or a value that is no saved game, fails the open
  check(sound && std::filesystem::file_size(files.data) == *sound);

  GameContent record = GameContent::newGame("fuzz");
  record.day = static_cast<std::int64_t>(size);
  std::optional<std::string> failure = "never finished";
  box->put(Key{"1"}, Value::custom(record), [&](const std::optional<std::string>& f) { failure = f; });
  executor.runAll();
  check(!failure);
  const std::size_t keys = box->size();
  box.reset();
  store = std::make_unique<BoxStore>(executor, platformFileSystem(), console);  // closes the old one
  registerGameAdapters(store->adapters(), console);
  store->init(scratch());
  auto again = open(*store, executor);
  check(again && again->size() == keys);
  const Value* saved = again->get(Key{"1"});
  check(saved && saved->as<GameContent>() && *saved->as<GameContent>() == record);
  return 0;
}
