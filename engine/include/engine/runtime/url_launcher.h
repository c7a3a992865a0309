// Opening a web address in the player's browser, as a service a plugin provides (found
// through Services). Only http and https addresses are opened: the reward address comes
// from a server, and anything else (a local file, another program's scheme) is refused.
#pragma once

#include <string>

#include "engine/runtime/done.h"
#include "engine/runtime/task.h"

namespace engine {

class UrlLauncher {
 public:
  virtual ~UrlLauncher();
  // Completes once the system has been asked to open the address; fails if the address
  // is refused or the system could not be asked.
  virtual Task<Done> launch(const std::string& url) = 0;
};

}  // namespace engine
