#include <iostream>
#include <string>
#include <vector>

#include "saves_tool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return orvanta::runSavesTool(args, std::cout, std::cerr);
}
