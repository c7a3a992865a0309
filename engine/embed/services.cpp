/*
 * Keeps at most one object for each interface type, with its owner and the name of the plugin that
 * brought it. Adding returns an error for an empty or repeated service; looking up a type nobody
 * provided gives null.
 */
#include "engine/embed/services.h"

#include <algorithm>
#include <cstdlib>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace engine {

namespace {

// A readable type name for messages ("engine::AudioPlayer", not its mangled form).
std::string readableName(std::type_index type) {
#if defined(__GNUG__)
  int status = 0;
  // The demangler allocates its result with malloc, so it is copied and freed here.
  char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && plain) {
    std::string name(plain);
    std::free(plain);
    return name;
  }
#endif
  return type.name();
}

}  // namespace

// Removes the newest first, so a service can still use those added before it while it is
// destroyed. The vector's own destructor promises no such order.
Services::~Services() {
  while (!entries_.empty()) entries_.pop_back();
}

Result<Done> Services::add(std::type_index type, std::string provider, std::shared_ptr<void> owner, void* service) {
  if (!service) return Result<Done>::error("plugin '" + provider + "' provides an empty " + readableName(type));
  auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
  if (same != entries_.end()) {
    return Result<Done>::error("plugin '" + provider + "' provides " + readableName(type) + ", which plugin '" +
                               same->provider + "' already provides");
  }
  entries_.push_back({type, std::move(provider), std::move(owner), service});
  return Result<Done>::ok({});
}

void* Services::lookup(std::type_index type) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
  return it == entries_.end() ? nullptr : it->service;
}

}  // namespace engine
