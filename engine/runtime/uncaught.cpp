/*
 * Runs fn and prints whatever it throws to stderr, with where as the place, so no exception
 * reaches the caller.
 */
#include "engine/runtime/uncaught.h"

#include <cstdio>

namespace engine {

void runGuarded(const char* where, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "uncaught error in %s: %s\n", where, e.what());
  } catch (...) {
    std::fprintf(stderr, "uncaught error in %s\n", where);
  }
}

}  // namespace engine
