// The save box's file work on Linux and other POSIX systems.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file_system.h"
#include "file_system_posix.h"
#include "store_error.h"

namespace orvanta {
namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& path, int error) {
  throw StoreError(std::string("Could not ") + what + " " + path.string() + ": " + std::strerror(error));
}

class PosixFile final : public File {
 public:
  PosixFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFile() override { ::close(fd_); }

  std::uint64_t size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fail("read the size of", path_, errno);
    return static_cast<std::uint64_t>(st.st_size);
  }

  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    for (;;) {
      const ssize_t n = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) fail("read", path_, errno);
    }
  }

  void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
      if (n < 0) {
        if (errno == EINTR) continue;
        fail("write", path_, errno);
      }
      bytes = bytes.subspan(static_cast<std::size_t>(n));
      offset += static_cast<std::uint64_t>(n);
    }
  }

  void truncate(std::uint64_t length) override {
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) fail("truncate", path_, errno);
  }

  void sync() override {
    if (::fsync(fd_) != 0) fail("flush to disk", path_, errno);
  }

 private:
  int fd_;
  std::filesystem::path path_;
};

class PosixLock final : public FileLock {
 public:
  PosixLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  // Delete while still holding the lock, so nobody can lock the file we are about to drop.
  ~PosixLock() override {
    ::unlink(path_.c_str());
    ::close(fd_);
  }

 private:
  int fd_;
  std::filesystem::path path_;
};

int openFd(const std::filesystem::path& path, int flags) {
  for (;;) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(std::function<void()> beforeLocking = {}) : beforeLocking_(std::move(beforeLocking)) {}

  bool exists(const std::filesystem::path& path) override {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
  }

  void createFolders(const std::filesystem::path& folder) override {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw StoreError("Could not create the folder " + folder.string() + ": " + error.message());
  }

  std::unique_ptr<File> open(const std::filesystem::path& path, Mode mode) override {
    int flags = O_RDWR;
    switch (mode) {
      case Mode::read: flags = O_RDONLY; break;
      case Mode::readWrite: break;
      case Mode::create: flags |= O_CREAT; break;
      case Mode::truncate: flags |= O_CREAT | O_TRUNC; break;
    }
    const int fd = openFd(path, flags);
    if (fd < 0) fail("open", path, errno);
    return std::make_unique<PosixFile>(fd, path);
  }

  void rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) fail("rename", from, errno);
  }

  void remove(const std::filesystem::path& path) override {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("delete", path, errno);
  }

  void syncFolder(const std::filesystem::path& folder) override {
    const int fd = openFd(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) fail("open the folder", folder, errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) fail("flush to disk the folder", folder, error);
  }

  // A closing copy of the game deletes the lock file while it still holds it. An opener
  // that opened the file just before may then lock the deleted file, while a third one
  // creates and locks a new file at the path: two boxes open on one data file. So a lock
  // counts only if the locked file is still the one at the path; otherwise it is tried again
  // on whatever is there now.
  std::unique_ptr<FileLock> lock(const std::filesystem::path& path) override {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
      const int fd = openFd(path, O_WRONLY | O_CREAT | O_TRUNC);
      if (fd < 0) fail("open the lock file", path, errno);
      if (beforeLocking_) beforeLocking_();
      // flock, not fcntl: its locks belong to the open file, so even a second open inside
      // this same process is refused.
      int result;
      do result = ::flock(fd, LOCK_EX | LOCK_NB);
      while (result != 0 && errno == EINTR);
      if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
          throw StoreError("The saves are in use by another running copy of the game (lock file " + path.string() + ").");
        }
        fail("lock", path, error);
      }
      if (isAtPath(fd, path)) return std::make_unique<PosixLock>(fd, path);
      ::close(fd);
    }
    throw StoreError("Could not lock " + path.string() + ": the lock file kept being replaced.");
  }

 private:
  // Other copies replace the file only while they open or close, so a few tries are plenty.
  static constexpr int kLockAttempts = 100;

  static bool isAtPath(int fd, const std::filesystem::path& path) {
    struct stat held {}, there {};
    if (::fstat(fd, &held) != 0) fail("read the state of the lock file", path, errno);
    if (::stat(path.c_str(), &there) != 0) {
      if (errno == ENOENT) return false;
      fail("read the state of the lock file", path, errno);
    }
    return held.st_dev == there.st_dev && held.st_ino == there.st_ino;
  }

  std::function<void()> beforeLocking_;
};

}  // namespace

std::unique_ptr<FileSystem> posixFileSystem(std::function<void()> beforeLocking) {
  return std::make_unique<PosixFileSystem>(std::move(beforeLocking));
}

// The browser's, over these same files, are in file_system_web.cpp.
#ifndef __EMSCRIPTEN__
std::unique_ptr<FileSystem> platformFileSystem() { return posixFileSystem({}); }

std::unique_ptr<FileSystem> platformFileSystem(std::function<void()> beforeLocking) {
  return posixFileSystem(std::move(beforeLocking));
}
#endif

}  // namespace orvanta
