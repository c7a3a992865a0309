/*
 * Turns a server's reply into an address or an error text. The reply goes through fixed steps:
 * status check, repair to UTF-8, JSON decoding if the content type calls for it, trimming, and the
 * address check; a failed step returns its error at once. The two text converters walk their input
 * with the same UTF-8 decoder, one replacing malformed bytes and the other escaping them. Nothing
 * is kept between calls.
 */
#include "core/reward_reply.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

namespace orvanta {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The length of the well-formed UTF-8 sequence at the start of `s` and its code point,
// or 0 when it is malformed (overlong forms, surrogates and values past U+10FFFF included).
std::size_t utf8Sequence(std::string_view s, std::uint32_t& codePoint) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  // Reads the first byte unconditionally, so `s` must not be empty; both callers loop only while
  // bytes remain.
  std::uint8_t lead = byte(0);
  std::size_t length;
  std::uint32_t min;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, min = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the input counts as malformed, and this check keeps the loop
  // below inside the view.
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  // The minimum catches overlong forms: C0 AF assembles to 0x2F, which is below the two-byte
  // minimum of 0x80.
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

std::string hexEscape(const char* format, unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Characters that never stand unencoded in an address; on Windows the address reaches
// the browser's command line, where some of them mean something.
bool forbiddenInAddress(char c) {
  // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and be
  // refused as if they were controls.
  return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos;
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string utf8Text(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    std::uint32_t codePoint;
    std::size_t length = utf8Sequence(bytes, codePoint);
    if (length == 0) {
      text += kReplacement;
      // Skips just one byte, so decoding resumes at the next one and a valid character after a bad
      // byte survives. A truncated E2 82 therefore gives two replacement characters.
      length = 1;
    } else {
      text += bytes.substr(0, length);
    }
    bytes.remove_prefix(length);
  }
  return text;
}

std::string consoleSafe(std::string_view bytes) {
  std::string safe;
  safe.reserve(bytes.size());
  while (!bytes.empty()) {
    std::uint32_t codePoint;
    std::size_t length = utf8Sequence(bytes, codePoint);
    if (length == 0) {
      safe += hexEscape("\\x%02x", static_cast<std::uint8_t>(bytes.front()));
      length = 1;
    } else if (codePoint < 0x20 || codePoint == 0x7f) {
      safe += hexEscape("\\x%02x", codePoint);
    } else if (codePoint >= 0x80 && codePoint <= 0x9f) {
      safe += hexEscape("\\u%04x", codePoint);
    } else if (codePoint == '\\') {
      safe += "\\\\";
    } else {
      safe += bytes.substr(0, length);
    }
    bytes.remove_prefix(length);
  }
  return safe;
}

bool isJsonContentType(std::string_view contentType) {
  // Parameters are cut off before trimming, so a space before the semicolon goes too; without a
  // semicolon the whole value is taken.
  std::string type(trim(contentType.substr(0, contentType.find(';'))));
  std::transform(type.begin(), type.end(), type.begin(), lower);
  // The length test refuses a bare "+json", which has no type in front of the suffix.
  return type == "application/json" || type == "text/json" || (type.size() > 5 && type.ends_with("+json"));
}

bool isRewardAddress(std::string_view address) {
  auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view scheme = address.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
  if (!std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
      })) {
    return false;
  }
  for (std::size_t i = colon + 1; i < address.size(); ++i) {
    char c = address[i];
    if (forbiddenInAddress(c)) return false;
    if (c == '%' && (i + 2 >= address.size() || !isHex(address[i + 1]) || !isHex(address[i + 2]))) return false;
  }
  // Refuses an address that ends at its colon, such as "https:".
  return colon + 1 < address.size();
}

RewardAnswer rewardAddressFromReply(long status, std::string_view contentType, std::string_view body) {
  if (status < 200 || status > 299) return {.error = "the server answered with status " + std::to_string(status)};
  std::string text = utf8Text(body);
  if (isJsonContentType(contentType)) {
    auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a parse failure yields a discarded value, which is not a string either,
    // so broken JSON and other JSON types share this error.
    if (!json.is_string()) return {.error = "the server's JSON answer is not one string"};
    text = json.get<std::string>();
  }
  // Trimming comes after decoding, so white space written as an escape inside the JSON string,
  // such as \n, is dropped as well.
  std::string address(trim(text));
  if (!isRewardAddress(address)) return {.error = "the server's answer is not an address: " + consoleSafe(address)};
  return {.address = std::move(address)};
}

}  // namespace orvanta
