/*
 * Reads a registry DWORD, turns it into a title bar choice and hands that to DWM. A failed read
 * travels on as nullopt and ends in an early return, before DWM is called.
 */
#include "theme.h"

#include <dwmapi.h>

namespace {
// DWMWA_USE_IMMERSIVE_DARK_MODE: named only in newer Windows headers.
constexpr DWORD kUseImmersiveDarkMode = 20;
}  // namespace

std::optional<DWORD> appsUseLightTheme(const wchar_t* key) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  // The RRF_RT_REG_DWORD filter makes a value of another type fail the read, so its bytes are not
  // taken for a number.
  if (RegGetValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

TitleBar titleBarFor(std::optional<DWORD> lightTheme) {
  if (!lightTheme) return TitleBar::untouched;
  return *lightTheme == 0 ? TitleBar::dark : TitleBar::light;
}

void applyTheme(HWND window) {
  TitleBar bar = titleBarFor(appsUseLightTheme());
  if (bar == TitleBar::untouched) return;
  BOOL dark = bar == TitleBar::dark;
  DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}
