// The save box's file work in the browser: the files are those of the page's memory (the
// POSIX calls work on them), and the page stores the saves' folder in the browser's storage
// after each change (host/web/page.js). A change is kept only once a store that began after
// it has finished, so a write counts as done then, and a store the browser refused counts
// as a failed write.
#include <emscripten.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include <engine/runtime/executor.h>

#include "file_system_posix.h"

namespace orvanta {
namespace {

struct Waiting {
  engine::Executor* executor;
  FileSystem::Kept kept;
};
std::map<int, Waiting> keptWaiting;  // by ticket, until the page answers
int nextKeptTicket = 1;

}  // namespace
}  // namespace orvanta

// Without the page (the unit tests under node) nothing stores the files: they are kept as
// far as they will ever be.
// clang-format off
EM_JS(void, orv_saves_when_stored, (int ticket), {
  if (typeof orvantaWhenSavesStored !== "function") {
    _orv_saves_stored(ticket, 0);
    return;
  }
  orvantaWhenSavesStored((error) => {
    if (!error) {
      _orv_saves_stored(ticket, 0);
      return;
    }
    const why = "The browser could not store the game's files: " + error;
    const size = lengthBytesUTF8(why) + 1;
    const at = _malloc(size);
    stringToUTF8(why, at, size);
    _orv_saves_stored(ticket, at);
    _free(at);
  });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void orv_saves_stored(int ticket, const char* failure) {
  const auto it = orvanta::keptWaiting.find(ticket);
  if (it == orvanta::keptWaiting.end()) return;
  orvanta::Waiting done = std::move(it->second);
  orvanta::keptWaiting.erase(it);
  std::optional<std::string> why;
  if (failure) why = failure;
  // The page answers from the browser's event loop, between two of the game's turns.
  done.executor->post([kept = std::move(done.kept), why = std::move(why)] { kept(why); });
}

namespace orvanta {
namespace {

class BrowserFileSystem final : public FileSystem {
 public:
  explicit BrowserFileSystem(std::unique_ptr<FileSystem> files) : files_(std::move(files)) {}

  bool exists(const std::filesystem::path& path) override { return files_->exists(path); }
  void createFolders(const std::filesystem::path& folder) override { files_->createFolders(folder); }
  std::unique_ptr<File> open(const std::filesystem::path& path, Mode mode) override { return files_->open(path, mode); }
  void rename(const std::filesystem::path& from, const std::filesystem::path& to) override { files_->rename(from, to); }
  void remove(const std::filesystem::path& path) override { files_->remove(path); }
  void syncFolder(const std::filesystem::path& folder) override { files_->syncFolder(folder); }
  std::unique_ptr<FileLock> lock(const std::filesystem::path& path) override { return files_->lock(path); }

  void whenKept(engine::Executor& executor, Kept kept) override {
    const int ticket = nextKeptTicket++;
    keptWaiting.emplace(ticket, Waiting{&executor, std::move(kept)});
    orv_saves_when_stored(ticket);
  }

 private:
  std::unique_ptr<FileSystem> files_;
};

}  // namespace

std::unique_ptr<FileSystem> platformFileSystem() { return platformFileSystem({}); }

std::unique_ptr<FileSystem> platformFileSystem(std::function<void()> beforeLocking) {
  return std::make_unique<BrowserFileSystem>(posixFileSystem(std::move(beforeLocking)));
}

}  // namespace orvanta
