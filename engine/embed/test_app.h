// A stand-in for the game code in the loader's tests: its entry point provides an
// ArgsEcho holding the entry arguments it was given.
#pragma once

#include <string>
#include <vector>

namespace engine::testing_app {

struct ArgsEcho {
  virtual ~ArgsEcho() = default;
  std::vector<std::string> arguments;
};

}  // namespace engine::testing_app
