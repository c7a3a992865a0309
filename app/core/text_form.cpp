#include "text_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvanta::text {

std::string of(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest text that reads back as the same double; whole numbers keep a ".0" so
  // money and health never print like counts.
  char buffer[32];
#ifdef __EMSCRIPTEN__
  // The browser build's C++ library has no to_chars for doubles: the fewest digits that
  // read back as the same double, written as to_chars writes them (the shorter of fixed
  // and scientific, fixed on a tie).
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  const std::string scientific = buffer;
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  const int decimals = std::max(0, digits - 1 - exponent);
  std::string fixed(std::size_t(std::snprintf(nullptr, 0, "%.*f", decimals, value)), '\0');
  std::snprintf(fixed.data(), fixed.size() + 1, "%.*f", decimals, value);
  std::string out = fixed.size() <= scientific.size() ? fixed : scientific;
#else
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string out(buffer, result.ptr);
#endif
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

std::string of(std::int64_t value) { return std::to_string(value); }

}  // namespace orvanta::text
