#include <gtest/gtest.h>
#include <stdlib.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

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

#ifdef _WIN32
// The shell opens an address with the program registered for its scheme. In the test's own
// wine prefix that is the recorder beside this program for https (no test there ever opens
// a real browser) and a program that is not there for http.
void registerOpener(const wchar_t* scheme, const std::wstring& command) {
  HKEY key = nullptr;
  const std::wstring path = std::wstring(scheme) + L"\\shell\\open\\command";
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr), ERROR_SUCCESS);
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                 DWORD((command.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

std::wstring besideThisProgram(const wchar_t* name) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return (fs::path(self).parent_path() / name).wstring();
}
#endif

// The system's opener replaced by one that writes down the address it was given: on Linux
// a script named xdg-open first on the PATH, on Windows the recorder registered for https
// (url_launcher_recorder.exe). Either writes beside the file and renames it into place,
// so the test never reads a file half written.
class UrlLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    do {
      dir = fs::temp_directory_path() / ("orvanta_launch_" + std::to_string(random()));
    } while (!fs::create_directory(dir));
    opened = dir / "opened";
#ifdef _WIN32
    registerOpener(L"https", L"\"" + besideThisProgram(L"url_launcher_recorder.exe") + L"\" \"%1\"");
    registerOpener(L"http", L"\"" + besideThisProgram(L"no_such_opener.exe") + L"\" \"%1\"");
    SetEnvironmentVariableW(L"ORVANTA_OPENED_ADDRESS_FILE", opened.wstring().c_str());
#else
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << ".part' && exec /bin/mv '"
                                    << opened.string() << ".part' '" << opened.string() << "'\n";
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    if (const char* path = getenv("PATH")) oldPath = path;
    setenv("PATH", dir.c_str(), 1);
#endif
    ASSERT_TRUE(registerUrlLauncherPlugin(registrar));
    launcher = services.find<engine::UrlLauncher>();
    ASSERT_NE(launcher, nullptr);
  }
  void TearDown() override {
#ifndef _WIN32
    setenv("PATH", oldPath.c_str(), 1);
#endif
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
  engine::Loop loop{engine::Window::open({.width = 32, .height = 32, .headless = true}).value(), engine::Assets::fromProgram(), clock};
  engine::Services services;
  engine::PluginRegistrar registrar{"url_launcher", services, loop};
  engine::UrlLauncher* launcher = nullptr;
};

TEST_F(UrlLauncherTest, StartsTheSystemsOpenerWithTheAddressAsItsOnlyArgument) {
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

TEST_F(UrlLauncherTest, AMissingOpenerIsAnError) {
#ifdef _WIN32
  auto result = launch("http://example.com");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("the shell refused"), std::string::npos) << result.error();
#else
  fs::remove(dir / "xdg-open");
  auto result = launch("https://example.com");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("xdg-open"), std::string::npos) << result.error();
#endif
}

}  // namespace
