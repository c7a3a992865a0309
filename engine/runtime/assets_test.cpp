/*
 * Looks up asset names in the data folder found from the running program, and checks that bad
 * names give an error saying why.
 */
#include "engine/runtime/assets.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Assets, FindsTheFontManifestBesideTheBuild) {
  auto assets = Assets::fromProgram();
  auto found = assets.find("assets/fonts/fonts.txt");
  ASSERT_TRUE(found) << found.error();
  EXPECT_TRUE(std::filesystem::exists(found.value()));
}

TEST(Assets, BadOrMissingNamesAreErrorsNamingTheFile) {
  auto assets = Assets::fromProgram();
  struct Case {
    const char* name;
    const char* says;
  };
  // The second name has no root, so it passes the first check and is caught by its ".." parts.
  for (const Case& c : {Case{"assets/images/nowhere.png", "missing asset \"assets/images/nowhere.png\""},
                        Case{"assets/../../etc/passwd", "leaves the data folder"},
                        Case{"/etc/passwd", "not an asset name"}, Case{"", "not an asset name"}}) {
    auto found = assets.find(c.name);
    ASSERT_FALSE(found) << c.name;
    EXPECT_NE(found.error().find(c.says), std::string::npos) << found.error();
  }
  // With no data folder, even a well-formed name is an error.
  EXPECT_FALSE(Assets(std::filesystem::path()).find("assets/x.png"));
}

}  // namespace
}  // namespace engine
