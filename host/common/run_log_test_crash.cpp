#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "common/run_log.h"

// Named in the stack the crash report writes: the tests look for them there. Each does
// one thing only, so that no part of it is moved out of line under another name.
[[gnu::noinline]] void orvantaCrashOnPurposeBySignal() {
  volatile int* volatile nowhere = nullptr;  // read back: no compiler may assume it is null
  *nowhere = 1;
}

[[gnu::noinline]] void orvantaCrashOnPurposeByException() {
  throw std::runtime_error("the crash asked for by ORVANTA_TEST_CRASH");
}

void crashIfTestAsks() {
  const char* how = std::getenv("ORVANTA_TEST_CRASH");
  if (!how) return;
  if (std::strcmp(how, "signal") == 0) orvantaCrashOnPurposeBySignal();
  if (std::strcmp(how, "exception") == 0) orvantaCrashOnPurposeByException();
}
