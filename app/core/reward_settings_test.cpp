/*
 * Checks how loadRewardSettings combines a JSON file with named variables, and what it falls back
 * on when either is unusable. Each test writes a settings file into its own temporary folder,
 * fills the variables map where it needs to, loads, and compares the address, the CA file and the
 * list of problems. The variables come from the map through a lookup function, so the tests leave
 * the process environment alone.
 */
#include "core/reward_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace orvanta {
namespace {

namespace fs = std::filesystem;

class RewardSettingsTest : public ::testing::Test {
 protected:
  RewardSettingsTest() {
    // The process id and the test's name keep runs side by side from sharing, and then deleting,
    // one another's folder.
    folder = fs::temp_directory_path() / ("orvanta_settings_" + std::to_string(getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  ~RewardSettingsTest() override { fs::remove_all(folder); }

  fs::path write(const std::string& content) {
    fs::path file = folder / RewardSettings::fileName;
    // The stream is a temporary that closes at the end of this statement, so the content has
    // reached the file before anything loads it. Opening truncates, which lets one test write the
    // file again and again.
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  RewardSettings load(const fs::path& file) {
    return loadRewardSettings(file, [this](const std::string& name) -> std::optional<std::string> {
      auto it = variables.find(name);
      // A name missing from the map comes back as nullopt, a name set to "" as an empty string, so
      // the loader can tell the two apart.
      return it == variables.end() ? std::nullopt : std::optional(it->second);
    });
  }

  fs::path folder;
  std::map<std::string, std::string> variables;
};

TEST_F(RewardSettingsTest, TheFileSetsTheAddressAndABundleBesideIt) {
  auto settings = load(write(R"({"rewardAddress": "https://reward.test/claim", "rewardCaFile": "certs/reward.pem"})"));
  EXPECT_EQ(settings.address, "https://reward.test/claim");
  // A relative path is taken from the settings file's folder, not from the working directory; the
  // absolute one below stays as written.
  EXPECT_EQ(settings.caFile, (folder / "certs/reward.pem").string());
  EXPECT_TRUE(settings.problems.empty());

  settings = load(write(R"({"rewardCaFile": "/etc/reward.pem"})"));
  EXPECT_EQ(settings.address, RewardSettings::defaultAddress);
  EXPECT_EQ(settings.caFile, "/etc/reward.pem");
}

TEST_F(RewardSettingsTest, VariablesWinOverTheFileUnlessEmpty) {
  fs::path file = write(R"({"rewardAddress": "https://reward.test/file", "rewardCaFile": "/file.pem"})");
  variables = {{RewardSettings::addressVariable, "https://127.0.0.1:8443/"}, {RewardSettings::caFileVariable, "/env.pem"}};
  auto settings = load(file);
  EXPECT_EQ(settings.address, "https://127.0.0.1:8443/");
  EXPECT_EQ(settings.caFile, "/env.pem");

  variables = {{RewardSettings::addressVariable, ""}};
  EXPECT_EQ(load(file).address, "https://reward.test/file");
}

TEST_F(RewardSettingsTest, ABrokenOrMissingFileKeepsTheDefaultsAndSaysWhy) {
  for (const char* content : {"", "not json", R"(["https://reward.test/"])", R"({"rewardAddress": 42})"}) {
    SCOPED_TRACE(content);
    auto settings = load(write(content));
    EXPECT_EQ(settings.address, RewardSettings::defaultAddress);
    EXPECT_EQ(settings.caFile, "");
    ASSERT_EQ(settings.problems.size(), 1u);
    EXPECT_NE(settings.problems[0].find(RewardSettings::fileName), std::string::npos) << settings.problems[0];
  }
  variables = {{RewardSettings::addressVariable, "https://reward.test/env"}};
  auto settings = load(folder / "absent.json");
  EXPECT_EQ(settings.address, "https://reward.test/env");
  EXPECT_EQ(settings.problems.size(), 1u);
}

TEST_F(RewardSettingsTest, AnAddressThatIsNotHttpsIsRefusedForTheBuiltInOne) {
  struct Case {
    std::string address;
    bool accepted;
  };
  const Case cases[] = {
      {"http://reward.test/claim", false}, {"HTTP://reward.test/", false}, {"ftp://reward.test/", false},
      {"reward.test/claim", false},        {"https://", false},            {"HTTPS://reward.test/claim", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // From the file.
    variables.clear();
    auto settings = load(write(R"({"rewardAddress": ")" + c.address + R"("})"));
    EXPECT_EQ(settings.address, c.accepted ? c.address : RewardSettings::defaultAddress);
    ASSERT_EQ(settings.problems.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_NE(settings.problems[0].find("\"" + c.address + "\" is not an https:// address"), std::string::npos) << settings.problems[0];
    }

    // From the environment, over a good address in the file.
    variables = {{RewardSettings::addressVariable, c.address}};
    settings = load(write(R"({"rewardAddress": "https://reward.test/file"})"));
    // A refused variable yields the built-in address, not the file's good one.
    EXPECT_EQ(settings.address, c.accepted ? c.address : RewardSettings::defaultAddress);
    ASSERT_EQ(settings.problems.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_NE(settings.problems[0].find(RewardSettings::addressVariable), std::string::npos) << settings.problems[0];
    }
  }
}

}  // namespace
}  // namespace orvanta
