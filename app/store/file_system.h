// The little file work the save box needs, behind one interface so the game runs the same on
// POSIX and Windows and tests can break the disk on purpose. Every failure throws StoreError
// with the path and the system's reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Executor;
}

namespace orvanta {

// An open file with positional reads and writes.
class File {
 public:
  virtual ~File() = default;
  virtual std::uint64_t size() = 0;
  // Reads up to buffer.size() bytes at `offset`; returns how many were read (0 at the end).
  virtual std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) = 0;
  // Writes all of `bytes` at `offset`.
  virtual void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
  virtual void truncate(std::uint64_t length) = 0;
  // Returns once the file's bytes are on the disk.
  virtual void sync() = 0;
};

// Held while the box is open; dropping it releases the lock and deletes the lock file.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool exists(const std::filesystem::path& path) = 0;
  virtual void createFolders(const std::filesystem::path& folder) = 0;
  enum class Mode { read, readWrite, create, truncate };
  // read: existing file, read-only. readWrite: existing file. create: opened or created,
  // contents kept. truncate: opened or created, emptied.
  virtual std::unique_ptr<File> open(const std::filesystem::path& path, Mode mode) = 0;
  // Replaces `to` if it exists.
  virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual void remove(const std::filesystem::path& path) = 0;
  // Makes creations, renames and removals inside the folder survive a power cut.
  virtual void syncFolder(const std::filesystem::path& folder) = 0;
  // Creates or empties the lock file and locks it against every other open, in this or any
  // other process. Throws StoreError naming the file when someone else holds it.
  virtual std::unique_ptr<FileLock> lock(const std::filesystem::path& path) = 0;

  using Kept = std::function<void(const std::optional<std::string>& failure)>;
  // Calls `kept` once every change made so far is where the next start of the game finds
  // it, with the reason if it could not be put there. On a disk, sync() and syncFolder()
  // have done that already: `kept` runs at once, inside the call, with no failure. In the
  // browser the files live in the page's memory until the page stores the folder: `kept`
  // runs as a step of `executor` once a store begun after the call has finished.
  virtual void whenKept(engine::Executor& executor, Kept kept);
};

// The real disk of the platform the game runs on.
std::unique_ptr<FileSystem> platformFileSystem();
// The same, with `beforeLocking` run inside lock() each time the lock file has been opened
// and is not locked yet: the moment another copy of the game may close or open the box.
// Where opening the lock file is locking it (Windows), it runs once the open has succeeded.
// Tests play that race out step by step through it.
std::unique_ptr<FileSystem> platformFileSystem(std::function<void()> beforeLocking);

// Reads a whole file into memory.
std::vector<std::uint8_t> readWholeFile(File& file);

}  // namespace orvanta
