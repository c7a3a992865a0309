#include "engine/embed/app.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace engine {

#ifdef _WIN32

namespace {
std::string lastError() {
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

struct App::Library {
  HMODULE handle;
  ~Library() { FreeLibrary(handle); }
  static Library* open(const std::filesystem::path& file, std::string& error) {
    HMODULE h = LoadLibraryW(file.c_str());
    if (!h) {
      error = lastError();
      return nullptr;
    }
    return new Library{h};
  }
  void* symbol(const std::string& name, std::string& error) const {
    FARPROC p = GetProcAddress(handle, name.c_str());
    if (!p) error = lastError();
    return reinterpret_cast<void*>(p);
  }
};

#else

struct App::Library {
  void* handle;
  ~Library() { dlclose(handle); }
  static Library* open(const std::filesystem::path& file, std::string& error) {
    // RTLD_NOW: an unresolved symbol shows up here as an error, not later as a crash.
    void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      error = dlerror();
      return nullptr;
    }
    return new Library{h};
  }
  void* symbol(const std::string& name, std::string& error) const {
    dlerror();
    void* p = dlsym(handle, name.c_str());
    if (!p) {
      const char* text = dlerror();
      error = text ? text : "the symbol is null";
    }
    return p;
  }
};

#endif

App::App(std::unique_ptr<Library> library, AppEntryPoint entry) : library_(std::move(library)), entry_(entry) {}
App::App(App&&) noexcept = default;
App& App::operator=(App&&) noexcept = default;
App::~App() = default;

Result<App> App::load(const std::filesystem::path& file, const std::string& entryPointName) {
  std::string error;
  std::unique_ptr<Library> library(Library::open(file, error));
  if (!library) return Result<App>::error("cannot load the game code '" + file.string() + "': " + error);
  void* symbol = library->symbol(entryPointName, error);
  if (!symbol) {
    return Result<App>::error("the game code '" + file.string() + "' has no entry point '" + entryPointName +
                              "': " + error);
  }
  return Result<App>::ok(App(std::move(library), reinterpret_cast<AppEntryPoint>(symbol)));
}

}  // namespace engine
