/*
 * Makes the machine on first request, then returns that same one.
 */
#include "shell/app_scope.h"

namespace orvanta {

GlobalMachine& AppScope::globalMachine() {
  if (!globalMachine_) globalMachine_ = std::make_unique<GlobalMachine>(saveRepo_);
  return *globalMachine_;
}

}  // namespace orvanta
