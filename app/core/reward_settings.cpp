/*
 * Collects the reward settings in layers: built-in defaults, then the JSON file, then the
 * environment. Later layers overwrite earlier ones, so the order of the calls decides which value
 * wins. Trouble with the file or an address is added to a list of problems instead of being
 * thrown, and loading goes on with the next layer.
 */
#include "core/reward_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace orvanta {

Environment processEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    // A null result means the variable is unset; one set to an empty text comes back as an empty
    // string.
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
}

namespace {

bool isHttps(const std::string& address) {
  constexpr std::string_view scheme = "https://";
  return address.size() > scheme.size() &&
         std::equal(scheme.begin(), scheme.end(), address.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Takes `address`, from `source`, unless it is no https address.
void useAddress(const std::string& address, const std::string& source, RewardSettings& settings) {
  if (isHttps(address)) {
    settings.address = address;
    return;
  }
  // Resets to the built-in address instead of keeping the current one, so a refused variable also
  // displaces a valid address from the file.
  settings.address = RewardSettings::defaultAddress;
  settings.problems.push_back(source + ": the reward address \"" + address + "\" is not an https:// address; " +
                              RewardSettings::defaultAddress + " is used instead");
}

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
  // Returns true only when a string was stored. A missing key is passed over silently, a value of
  // another type is reported, and in both cases `into` is left alone.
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
  if (std::string address; text("rewardAddress", address)) useAddress(address, file.string(), settings);
  if (text("rewardCaFile", settings.caFile) && !settings.caFile.empty() &&
      std::filesystem::path(settings.caFile).is_relative()) {
    // With the file at data/settings.json, "certs/ca.pem" becomes data/certs/ca.pem, whatever the
    // working directory is.
    settings.caFile = (file.parent_path() / settings.caFile).string();
  }
}

}  // namespace

RewardSettings loadRewardSettings(const std::filesystem::path& settingsFile, const Environment& environment) {
  RewardSettings settings;
  readFile(settingsFile, settings);
  if (auto address = environment(RewardSettings::addressVariable); address && !address->empty()) {
    useAddress(*address, RewardSettings::addressVariable, settings);
  }
  if (auto caFile = environment(RewardSettings::caFileVariable); caFile && !caFile->empty()) {
    // Taken as given: unlike a path from the file, a relative one is not joined to the file's
    // folder.
    settings.caFile = *caFile;
  }
  return settings;
}

}  // namespace orvanta
