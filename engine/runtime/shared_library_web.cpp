// SharedLibrary over the libraries linked into the program (see linked_libraries.h).
#include <map>
#include <utility>

#include "engine/runtime/linked_libraries.h"
#include "engine/runtime/shared_library.h"

namespace engine {

namespace {
std::map<std::string, LinkedFunctions>& linked() {
  // Function-local, so it exists by the first use, even from another file's static initialiser. It
  // is never freed, as each Handle keeps a pointer into it.
  static auto* all = new std::map<std::string, LinkedFunctions>();
  return *all;
}
}  // namespace

void linkLibrary(const std::string& fileName, LinkedFunctions functions) {
  // Linking a name again replaces the functions in the same map node, so a library already open
  // looks its symbols up in the new set.
  linked().insert_or_assign(fileName, std::move(functions));
}

struct SharedLibrary::Handle {
  const LinkedFunctions* functions;
};

Result<SharedLibrary> SharedLibrary::open(const std::filesystem::path& file) {
  // The directory is ignored: "a/b.so" finds what was linked as "b.so". That is why beside() can
  // return the bare name.
  const auto it = linked().find(file.filename().string());
  if (it == linked().end()) {
    return Result<SharedLibrary>::error(file.filename().string() + " is not linked into this program");
  }
  return Result<SharedLibrary>::ok(SharedLibrary(std::unique_ptr<Handle>(new Handle{&it->second})));
}

std::filesystem::path SharedLibrary::beside(const void*, const std::string& fileName) { return fileName; }

Result<void*> SharedLibrary::symbol(const std::string& name) const {
  const auto it = handle_->functions->find(name);
  // A name linked to a null function counts as missing, so a successful result holds a non-null
  // pointer.
  if (it == handle_->functions->end() || !it->second) return Result<void*>::error("no function " + name);
  return Result<void*>::ok(it->second);
}

SharedLibrary::SharedLibrary(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
SharedLibrary::SharedLibrary(SharedLibrary&&) noexcept = default;
SharedLibrary& SharedLibrary::operator=(SharedLibrary&&) noexcept = default;
SharedLibrary::~SharedLibrary() = default;

}  // namespace engine
