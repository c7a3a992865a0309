/*
 * Puts one interface over the Windows and POSIX dynamic loaders: open() loads a library, symbol()
 * looks up an address in it, and beside() builds the path of a file in the directory of the module
 * that holds a given address. Each loaded library is owned by a Handle that releases it on
 * destruction, so an address from symbol() is good only while the library stays loaded. Failures
 * in open() and symbol() come back as results with the system's own text where there is one.
 */
#include "engine/runtime/shared_library.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace engine {

#ifdef _WIN32

namespace {
std::string lastError() {
  // Read before anything else, as a later system call may overwrite the thread's error code.
  DWORD code = GetLastError();
  char* text = nullptr;
  DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = n ? std::string(text, n) : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}
}  // namespace

struct SharedLibrary::Handle {
  HMODULE module;
  ~Handle() { FreeLibrary(module); }
};

Result<SharedLibrary> SharedLibrary::open(const std::filesystem::path& file) {
  HMODULE module = LoadLibraryW(file.c_str());
  if (!module) return Result<SharedLibrary>::error(lastError());
  return Result<SharedLibrary>::ok(SharedLibrary(std::unique_ptr<Handle>(new Handle{module})));
}

std::filesystem::path SharedLibrary::beside(const void* address, const std::string& fileName) {
  HMODULE module = nullptr;
  // The module's reference count is left unchanged, so there is nothing to release here.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<LPCWSTR>(address), &module);
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  return std::filesystem::path(std::wstring(path, n)).parent_path() / fileName;
}

Result<void*> SharedLibrary::symbol(const std::string& name) const {
  FARPROC found = GetProcAddress(handle_->module, name.c_str());
  if (!found) return Result<void*>::error(lastError());
  return Result<void*>::ok(reinterpret_cast<void*>(found));
}

#else

struct SharedLibrary::Handle {
  void* library;
  ~Handle() { dlclose(library); }
};

Result<SharedLibrary> SharedLibrary::open(const std::filesystem::path& file) {
  // RTLD_NOW: an unresolved symbol shows up here as an error, not later as a crash.
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return Result<SharedLibrary>::error(dlerror());
  return Result<SharedLibrary>::ok(SharedLibrary(std::unique_ptr<Handle>(new Handle{library})));
}

std::filesystem::path SharedLibrary::beside(const void* address, const std::string& fileName) {
  Dl_info info{};
  // With no module found the bare name is returned, and dlopen searches its usual places for a
  // name without a slash.
  if (!dladdr(address, &info) || !info.dli_fname) return fileName;
  return std::filesystem::path(info.dli_fname).parent_path() / fileName;
}

Result<void*> SharedLibrary::symbol(const std::string& name) const {
  // Clears any older error, so the text read below belongs to this lookup. A symbol can also be
  // null without an error, hence the fallback text.
  dlerror();
  void* found = dlsym(handle_->library, name.c_str());
  if (!found) {
    const char* text = dlerror();
    return Result<void*>::error(text ? text : "the symbol is null");
  }
  return Result<void*>::ok(found);
}

#endif

// Here, where each platform's handle is whole.
SharedLibrary::SharedLibrary(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
// The source is left with a null handle_, which symbol() would dereference: don't call it on a
// moved-from library.
SharedLibrary::SharedLibrary(SharedLibrary&&) noexcept = default;
SharedLibrary& SharedLibrary::operator=(SharedLibrary&&) noexcept = default;
SharedLibrary::~SharedLibrary() = default;

}  // namespace engine
