// The save box's file work on Windows: wide-character paths, positional I/O through
// OVERLAPPED offsets, FlushFileBuffers, MoveFileExW with replace, and a lock file that is
// locked by opening it for this copy of the game alone.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>

#include "file_system.h"
#include "store_error.h"

namespace orvanta {
namespace {

std::string utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string systemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                 reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = n != 0 && text != nullptr ? std::wstring(text, n) : L"error " + std::to_wstring(error);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.')) message.pop_back();
  return utf8(message);
}

[[noreturn]] void fail(const char* what, const std::filesystem::path& path, DWORD error) {
  throw StoreError(std::string("Could not ") + what + " " + utf8(path.wstring()) + ": " + systemMessage(error));
}

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED o{};
  o.Offset = static_cast<DWORD>(offset);
  o.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return o;
}

class WindowsFile final : public File {
 public:
  WindowsFile(HANDLE handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}
  ~WindowsFile() override { CloseHandle(handle_); }

  std::uint64_t size() override {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle_, &size)) fail("read the size of", path_, GetLastError());
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    OVERLAPPED o = at(offset);
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1U << 30));
    if (!ReadFile(handle_, buffer.data(), want, &got, &o)) {
      const DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) return 0;
      fail("read", path_, error);
    }
    return got;
  }

  void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      OVERLAPPED o = at(offset);
      DWORD put = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
      if (!WriteFile(handle_, bytes.data(), want, &put, &o)) fail("write", path_, GetLastError());
      bytes = bytes.subspan(put);
      offset += put;
    }
  }

  void truncate(std::uint64_t length) override {
    FILE_END_OF_FILE_INFO info{};
    info.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    if (!SetFileInformationByHandle(handle_, FileEndOfFileInfo, &info, sizeof info)) fail("truncate", path_, GetLastError());
  }

  void sync() override {
    if (!FlushFileBuffers(handle_)) fail("flush to disk", path_, GetLastError());
  }

 private:
  HANDLE handle_;
  std::filesystem::path path_;
};

// The lock is the open itself: nobody else may write or delete the file while this
// handle is open. Closing it and then deleting the file cannot take a newer copy's lock
// away: a copy that opened it in between makes the deletion fail.
class WindowsLock final : public FileLock {
 public:
  WindowsLock(HANDLE handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}
  ~WindowsLock() override {
    CloseHandle(handle_);
    DeleteFileW(path_.c_str());
  }

 private:
  HANDLE handle_;
  std::filesystem::path path_;
};

class WindowsFileSystem final : public FileSystem {
 public:
  explicit WindowsFileSystem(std::function<void()> beforeLocking = {}) : beforeLocking_(std::move(beforeLocking)) {}

  bool exists(const std::filesystem::path& path) override { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

  void createFolders(const std::filesystem::path& folder) override {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) fail("create the folder", folder, static_cast<DWORD>(error.value()));
  }

  std::unique_ptr<File> open(const std::filesystem::path& path, Mode mode) override {
    DWORD access = GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = OPEN_EXISTING;
    switch (mode) {
      case Mode::read: access = GENERIC_READ; break;
      case Mode::readWrite: break;
      case Mode::create: disposition = OPEN_ALWAYS; break;
      case Mode::truncate: disposition = CREATE_ALWAYS; break;
    }
    const HANDLE handle = CreateFileW(path.c_str(), access, shareAll, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) fail("open", path, GetLastError());
    return std::make_unique<WindowsFile>(handle, path);
  }

  void rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) fail("rename", from, GetLastError());
  }

  void remove(const std::filesystem::path& path) override {
    if (!DeleteFileW(path.c_str())) {
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_NOT_FOUND) fail("delete", path, error);
    }
  }

  // NTFS journals its folder entries, and the rename above is written through, so there is
  // no separate folder flush to make here.
  void syncFolder(const std::filesystem::path&) override {}

  std::unique_ptr<FileLock> lock(const std::filesystem::path& path) override {
    // One step: a lock taken after the open would leave a moment in which a closing copy
    // deletes the file this copy has open, and a third copy creates and locks a new one.
    // Readers (a virus scanner, a backup) may look; no other copy may open it to write.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_SHARING_VIOLATION) inUse(path);
      fail("open the lock file", path, error);
    }
    if (beforeLocking_) beforeLocking_();
    return std::make_unique<WindowsLock>(handle, path);
  }

 private:
  [[noreturn]] static void inUse(const std::filesystem::path& path) {
    throw StoreError("The saves are in use by another running copy of the game (lock file " + utf8(path.wstring()) + ").");
  }

  std::function<void()> beforeLocking_;
};

}  // namespace

std::unique_ptr<FileSystem> platformFileSystem() { return std::make_unique<WindowsFileSystem>(); }

std::unique_ptr<FileSystem> platformFileSystem(std::function<void()> beforeLocking) {
  return std::make_unique<WindowsFileSystem>(std::move(beforeLocking));
}

}  // namespace orvanta
