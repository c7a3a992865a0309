/*
 * Loads game code from a library file, starts its entry point by name and reads back the arguments
 * it received through the shared services; failed loads must return an error that names the file
 * or entry point.
 */
#include "engine/embed/app.h"

#include <gtest/gtest.h>

#include <fstream>

#include "embed/test_app.h"

namespace engine {
namespace {

using testing_app::ArgsEcho;

class AppTest : public ::testing::Test {
 protected:
  RealClock clock;
  // Declared after clock because members are built in order and the loop is constructed with it.
  Loop loop{Window::open({.width = 32, .height = 32, .headless = true}).value(), Assets::fromProgram(), clock};
};

TEST_F(AppTest, StartsTheEntryPointWithTheArgumentsInOrder) {
  auto app = App::load(ORVANTA_TEST_APP, "test_app_main");
  ASSERT_TRUE(app) << app.error();
  // The game code's objects must go before its library: services after app.
  Services services;
  // The non-ASCII and empty arguments would expose re-encoding or dropping.
  EntryContext context{{"--first", "zwei ü", ""}, services, loop};
  app.value().start(context);
  auto* echo = services.find<ArgsEcho>();
  ASSERT_NE(echo, nullptr);
  EXPECT_EQ(echo->arguments, (std::vector<std::string>{"--first", "zwei ü", ""}));
}

TEST_F(AppTest, MissingFileNotALibraryAndMissingEntryPointAreErrors) {
  auto notLibrary = std::filesystem::path(::testing::TempDir()) / "not_a_library.so";
  // The unnamed stream is destroyed when this statement ends, so the text is flushed and the file
  // closed before the load.
  std::ofstream(notLibrary) << "plain text";
  struct Case {
    std::filesystem::path file;
    std::string entry;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"no/such/app.so", "test_app_main", {"cannot load the game code", "no/such/app.so"}},
      {notLibrary, "test_app_main", {"cannot load the game code", "not_a_library.so"}},
      {ORVANTA_TEST_APP, "no_such_entry", {"has no entry point 'no_such_entry'"}},
  };
  for (const auto& c : cases) {
    auto app = App::load(c.file, c.entry);
    // Stops the test before error() is read from a load that succeeded.
    ASSERT_FALSE(app) << c.file;
    for (const auto& m : c.mentions) EXPECT_NE(app.error().find(m), std::string::npos) << app.error();
  }
}

}  // namespace
}  // namespace engine
