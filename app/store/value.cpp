/*
 * Turns keys and C++ types into readable text for messages.
 */
#include "value.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>

#include <cstdlib>
#endif

namespace orvanta {

std::string describeKey(const Key& key) {
  if (const auto* n = std::get_if<std::uint32_t>(&key)) return std::to_string(*n);
  return "\"" + std::get<std::string>(key) + "\"";
}

std::string typeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
  int status = 0;
  // __cxa_demangle hands back a malloc'd buffer, so it is released with std::free. If it fails,
  // the raw type.name() is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  if (status == 0 && name) return name.get();
#endif
  return type.name();
}

}  // namespace orvanta
