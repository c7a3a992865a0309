// The program's command line as the game code's entry arguments: split the Windows way,
// the program path left out, every argument converted from UTF-16 to UTF-8 in order.
//
// An argument that is not valid UTF-16 (an unpaired surrogate) becomes an empty string,
// so the others keep their places; a command line that cannot be split gives no arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 of `text`; nothing when it is not valid UTF-16.
std::optional<std::string> utf8FromUtf16(std::wstring_view text);

std::vector<std::string> entryArguments(const wchar_t* commandLine);
