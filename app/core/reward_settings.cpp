#include "core/reward_settings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orvanta {

Environment processEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
}

namespace {

void readFile(const std::filesystem::path& file, RewardSettings& settings) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    settings.problems.push_back("cannot read " + file.string() + "; the reward settings keep their defaults");
    return;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  auto json = nlohmann::json::parse(bytes.str(), nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    settings.problems.push_back(file.string() + " is not a JSON object; the reward settings keep their defaults");
    return;
  }
  auto text = [&](const char* key, std::string& into) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    if (!it->is_string()) {
      settings.problems.push_back(file.string() + ": \"" + key + "\" is not a string; it keeps its default");
      return false;
    }
    into = it->get<std::string>();
    return true;
  };
  text("rewardAddress", settings.address);
  if (text("rewardCaFile", settings.caFile) && !settings.caFile.empty() &&
      std::filesystem::path(settings.caFile).is_relative()) {
    settings.caFile = (file.parent_path() / settings.caFile).string();
  }
}

}  // namespace

RewardSettings loadRewardSettings(const std::filesystem::path& settingsFile, const Environment& environment) {
  RewardSettings settings;
  readFile(settingsFile, settings);
  if (auto address = environment(RewardSettings::addressVariable); address && !address->empty()) {
    settings.address = *address;
  }
  if (auto caFile = environment(RewardSettings::caFileVariable); caFile && !caFile->empty()) {
    settings.caFile = *caFile;
  }
  return settings;
}

}  // namespace orvanta
