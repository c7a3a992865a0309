#include "text_form.h"

#include <charconv>
#include <cmath>

namespace orvanta::text {

std::string of(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest text that reads back as the same double; whole numbers keep a ".0" so
  // money and health never print like counts.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string out(buffer, result.ptr);
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

std::string of(std::int64_t value) { return std::to_string(value); }

}  // namespace orvanta::text
