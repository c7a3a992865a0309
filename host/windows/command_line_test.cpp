/*
 * Checks the command-line splitting and the UTF-16 conversion against UTF-8 bytes written out by
 * hand. The first test walks a table of whole command lines; the second calls the converter
 * directly, where refused text shows as nullopt instead of the empty string entryArguments makes
 * of it.
 */
#include "command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

struct Case {
  const char* what;
  std::wstring commandLine;
  std::vector<std::string> arguments;
};

TEST(EntryArguments, SplitWithoutTheProgramPathAndConvertedToUtf8InOrder) {
  const Case cases[] = {
      {"only the program", L"orvanta.exe", {}},
      {"quoted program path with spaces", L"\"C:\\Program Files\\orvanta\\orvanta.exe\" --windowed 2",
       {"--windowed", "2"}},
      {"an empty argument stays empty", L"orvanta.exe a \"\" b", {"a", "", "b"}},
      {"beyond ASCII, outside the BMP too", L"orvanta.exe \u017b\u00f3\u0142w \u540d\u524d \U0001F600",
       {"\xC5\xBB\xC3\xB3\xC5\x82w", "\xE5\x90\x8D\xE5\x89\x8D", "\xF0\x9F\x98\x80"}},
      {"an unpaired surrogate empties only its own argument", std::wstring(L"orvanta.exe first x") + wchar_t(0xD800) + L" last",
       {"first", "", "last"}},
  };
  for (const auto& c : cases) {
    // ElementsAreArray compares count and order, so a dropped argument fails too; `what` names the
    // row.
    EXPECT_THAT(entryArguments(c.commandLine.c_str()), ElementsAreArray(c.arguments)) << c.what;
  }
}

TEST(EntryArguments, Utf16ConversionRefusesLoneSurrogates) {
  EXPECT_EQ(utf8FromUtf16(L"\u00e9t\u00e9"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(utf8FromUtf16(L""), "");
  // A low surrogate with nothing before it.
  EXPECT_EQ(utf8FromUtf16(std::wstring(1, wchar_t(0xDC00))), std::nullopt);
  // A high surrogate with nothing after it.
  EXPECT_EQ(utf8FromUtf16(std::wstring(L"a") + wchar_t(0xD83D)), std::nullopt);
}

}  // namespace
