// orvanta-saves: see saves_tool.h. On Windows the arguments are read as the system gives
// them, in UTF-16, so that a folder named in any script reaches the tool intact.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "saves_tool.h"

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::u8string utf8 = std::filesystem::path(argv[i]).u8string();
    args.emplace_back(utf8.begin(), utf8.end());
  }
  return orvanta::runSavesTool(args, std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return orvanta::runSavesTool(args, std::cout, std::cerr);
}
#endif
