// Errors nobody caught. A step, timer or input handler that throws is reported on the
// console and the loop goes on with the next one: one failed save or request must not
// take the whole game down.
#pragma once

#include <exception>
#include <functional>

namespace engine {

// Runs fn; an exception escaping it is written to stderr, naming `where`.
void runGuarded(const char* where, const std::function<void()>& fn);

}  // namespace engine
