// The window's title bar follows the system's app mode: dark when the player chose dark
// apps ("AppsUseLightTheme" is 0), light when they chose light ones (1); when the value
// cannot be read, the window keeps the system's default frame.
#pragma once

#include <windows.h>

#include <optional>

enum class TitleBar { dark, light, untouched };

// Where Windows keeps the app mode, under HKEY_CURRENT_USER.
inline constexpr const wchar_t* kPersonalizeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// "AppsUseLightTheme" as stored under `key` of HKEY_CURRENT_USER; nothing when unreadable.
std::optional<DWORD> appsUseLightTheme(const wchar_t* key = kPersonalizeKey);

TitleBar titleBarFor(std::optional<DWORD> appsUseLightTheme);

// Reads the app mode and sets the window's frame to match.
void applyTheme(HWND window);
