// A library opened while the program runs, and what it exports, found by name. It stays
// loaded as long as the object lives: whatever came from it must be gone first.
//
// The game opens some of its own libraries only when it needs them (the sound mixer, the
// HTTP library, the picture decoders), so that their load costs nothing before the first
// frame; each such library sits beside the library that opens it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/result.h"

namespace engine {

class SharedLibrary {
 public:
  // The system's reason when the file is missing, is not a library for this platform, or
  // needs a symbol nothing provides.
  static Result<SharedLibrary> open(const std::filesystem::path& file);
  // Opens `file` once for the rest of the process; later calls get the same library. For
  // libraries with process-wide state (libcurl's), whose memory must stay theirs to the
  // end. A file that would not open is tried again by the next call. Safe from any thread.
  static Result<const SharedLibrary*> keep(const std::filesystem::path& file);
  // The file `fileName` in the folder of the library (or program) whose code holds
  // `address`, e.g. a function of the caller.
  static std::filesystem::path beside(const void* address, const std::string& fileName);
  // The exported function `name` of the library `fileName` beside the code at `address`,
  // kept loaded (see keep): how the engine and its plugins reach the libraries they open
  // only when needed. The system's reason when the library or the function is not there.
  template <class Function>
  static Result<Function> keptFunction(const void* address, const std::string& fileName, const std::string& name) {
    auto library = keep(beside(address, fileName));
    if (!library) return Result<Function>::error(library.error());
    return library.value()->template function<Function>(name);
  }

  SharedLibrary(SharedLibrary&&) noexcept;
  SharedLibrary& operator=(SharedLibrary&&) noexcept;
  ~SharedLibrary();

  // The exported function `name`, or the system's reason it is not there.
  template <class Function>
  Result<Function> function(const std::string& name) const {
    auto found = symbol(name);
    if (!found) return Result<Function>::error(found.error());
    return Result<Function>::ok(reinterpret_cast<Function>(found.value()));
  }
  Result<void*> symbol(const std::string& name) const;

 private:
  struct Handle;
  explicit SharedLibrary(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

}  // namespace engine
