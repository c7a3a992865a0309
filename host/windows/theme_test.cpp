// Reads the app mode the way the window does, from the registry of the running system,
// under a scratch key of the test's own.
#include "theme.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A key apart from the real Personalize one, so storing values here leaves the user's own app mode
// as it was.
constexpr const wchar_t* kScratchKey = L"Software\\orvanta tests\\Personalize";

class ThemeRegistry : public ::testing::Test {
 protected:
  // A run that was cut short may have left the key behind, and the second test starts by expecting
  // it absent. Deleting a key that is not there only returns an error, which is ignored.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey); }

  // RegSetKeyValueW creates the key when it is absent, so a test can store straight after SetUp
  // has deleted it.
  void store(DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kScratchKey, L"AppsUseLightTheme", type, data, size), ERROR_SUCCESS);
  }
};

TEST_F(ThemeRegistry, DarkAppsGiveADarkTitleBarAndLightAppsALightOne) {
  const DWORD dark = 0, light = 1;
  store(REG_DWORD, &dark, sizeof(dark));
  EXPECT_EQ(appsUseLightTheme(kScratchKey), std::optional<DWORD>(0));
  EXPECT_EQ(titleBarFor(appsUseLightTheme(kScratchKey)), TitleBar::dark);

  store(REG_DWORD, &light, sizeof(light));
  EXPECT_EQ(titleBarFor(appsUseLightTheme(kScratchKey)), TitleBar::light);
}

TEST_F(ThemeRegistry, AMissingOrUnreadableValueLeavesTheFrameAlone) {
  EXPECT_EQ(appsUseLightTheme(kScratchKey), std::nullopt);
  EXPECT_EQ(titleBarFor(appsUseLightTheme(kScratchKey)), TitleBar::untouched);

  // The value exists now but as REG_SZ: were the text converted to 0, the result would be dark.
  const wchar_t text[] = L"0";
  store(REG_SZ, text, sizeof(text));
  EXPECT_EQ(titleBarFor(appsUseLightTheme(kScratchKey)), TitleBar::untouched);
}

}  // namespace
