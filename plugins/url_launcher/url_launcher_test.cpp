#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/runtime/url_launcher.h"
#include "url_launcher/url_launcher_plugin.h"
#include "web_address.h"

namespace {

namespace fs = std::filesystem;

TEST(WebAddress, OnlyHttpAndHttpsWithAHostPass) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"HTTPS://Example.com/reward?id=7#top", true},
      {"https://127.0.0.1:8443", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com/", false},
      {"httpx://example.com", false},
      {"", false},
      {"example.com", false},
      {"http:example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"http://exa mple.com", false},
      {"http://example.com/\nrm -rf", false},
      {"--help https://example.com", false},
      {"https://example.com/a%20b?q=%7B%7D", true},
  };
  for (const auto& c : cases) EXPECT_EQ(url_launcher::isWebAddress(c.url), c.opens) << c.url;
  for (char c : std::string("\"<>\\^`{|}")) {
    EXPECT_FALSE(url_launcher::isWebAddress("https://example.com/a" + std::string(1, c) + "b")) << c;
  }
}

// xdg-open replaced by a script that writes down the address it was given. It writes beside
// the file and renames it into place, so the test never reads a file half written.
class UrlLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dirTemplate = (fs::temp_directory_path() / "orvanta_launch_XXXXXX").string();
    ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
    dir = dirTemplate;
    opened = dir / "opened";
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << ".part' && exec /bin/mv '"
                                    << opened.string() << ".part' '" << opened.string() << "'\n";
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    if (const char* path = getenv("PATH")) oldPath = path;
    setenv("PATH", dir.c_str(), 1);
    ASSERT_TRUE(registerUrlLauncherPlugin(registrar));
    launcher = services.find<engine::UrlLauncher>();
    ASSERT_NE(launcher, nullptr);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
  }

  engine::Result<engine::Done> launch(const std::string& url) {
    std::optional<engine::Result<engine::Done>> result;
    launcher->launch(url).then([&](const engine::Result<engine::Done>& r) { result = r; });
    while (!result) loop.turn(10);
    return *result;
  }

  // What the fake xdg-open wrote, once it has run (it gives up after five seconds).
  std::optional<std::string> openedAddress() {
    auto giveUp = clock.now() + std::chrono::seconds(5);
    while (!fs::exists(opened) && clock.now() < giveUp) loop.turn(10);
    if (!fs::exists(opened)) return std::nullopt;
    std::ifstream in(opened);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir;
  fs::path opened;
  std::string oldPath;
  engine::RealClock clock;
  engine::Loop loop{engine::Window::open({.width = 32, .height = 32, .headless = true}), engine::Assets::fromProgram(), clock};
  engine::Services services;
  engine::PluginRegistrar registrar{"url_launcher", services, loop};
  engine::UrlLauncher* launcher = nullptr;
};

TEST_F(UrlLauncherTest, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
  const std::string url = "https://example.com/reward?a=1&b=$(reboot)'x'";
  auto result = launch(url);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(openedAddress(), url);
}

TEST_F(UrlLauncherTest, RefusedAddressesAreErrorsAndStartNothing) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/"}) {
    auto result = launch(url);
    ASSERT_FALSE(result) << url;
    EXPECT_NE(result.error().find("only http and https"), std::string::npos) << result.error();
  }
  loop.turn(200);
  EXPECT_FALSE(fs::exists(opened));
}

TEST_F(UrlLauncherTest, AMissingXdgOpenIsAnError) {
  fs::remove(dir / "xdg-open");
  auto result = launch("https://example.com");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("xdg-open"), std::string::npos) << result.error();
}

}  // namespace
