/*
 * Splits a command line with the system's parser and converts each argument in two passes, one to
 * measure its UTF-8 length and one to fill a string of that size.
 */
#include "command_line.h"

#include <windows.h>
#include <shellapi.h>

std::optional<std::string> utf8FromUtf16(std::wstring_view text) {
  // WideCharToMultiByte fails on a zero length, which would pass for invalid text below.
  if (text.empty()) return std::string();
  // With an explicit length no terminator is counted: "été", 3 units, gives 5 bytes.
  int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0,
                                   nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  std::string utf8(std::size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), int(text.size()), utf8.data(), length, nullptr,
                      nullptr);
  return utf8;
}

std::vector<std::string> entryArguments(const wchar_t* commandLine) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** split = CommandLineToArgvW(commandLine, &count);
  if (!split) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8FromUtf16(split[i]).value_or(std::string()));
  LocalFree(split);
  return arguments;
}
