// The reward server's settings, which a player or operator may change: the address the
// wallet page asks for the reward, and a bundle of certificates to trust for it (for a
// server with a private certificate; empty trusts the system's).
//
// They are read from the settings file shipped beside the game ("settings.json" in the
// data folder, a JSON object with "rewardAddress" and "rewardCaFile"), and each can be
// overridden by an environment variable (ORVANTA_REWARD_ADDRESS, ORVANTA_REWARD_CA_FILE).
// A missing file, a file that is not such an object or a value that is not a string
// leaves the defaults in place and says so in `problems`; the game still starts. The claim
// speaks HTTPS only: an address that is not https:// is refused the same way, and the
// built-in address is used.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvanta {

struct RewardSettings {
  static constexpr const char* defaultAddress = "https://reward.orvanta.example/claim";
  static constexpr const char* fileName = "settings.json";
  static constexpr const char* addressVariable = "ORVANTA_REWARD_ADDRESS";
  static constexpr const char* caFileVariable = "ORVANTA_REWARD_CA_FILE";

  std::string address = defaultAddress;
  std::string caFile;
  std::vector<std::string> problems;
};

// The environment as the settings see it: the value of a variable, if set.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment processEnvironment();

// Reads `settingsFile`; a relative CA bundle path in the file is taken from the file's
// folder. Set, non-empty variables win over the file.
RewardSettings loadRewardSettings(const std::filesystem::path& settingsFile, const Environment& environment);

}  // namespace orvanta
