// The game's files: names like "assets/images/block.png" are looked up under the data
// folder that sits beside the running program (or above it, for test programs in build
// subfolders). A name that leaves the data folder or a file that is not there is an error
// naming the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/runtime/result.h"

namespace engine {

class Assets {
 public:
  // The data folder found from the running program; empty if none was found.
  static Assets fromProgram();
  explicit Assets(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

  const std::filesystem::path& dataDir() const { return dataDir_; }
  Result<std::filesystem::path> find(std::string_view name) const;

 private:
  std::filesystem::path dataDir_;
};

}  // namespace engine
