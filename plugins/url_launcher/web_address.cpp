#include "web_address.h"

#include <algorithm>
#include <cctype>

namespace url_launcher {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool isWebAddress(std::string_view url) {
  // Besides spaces and controls, the characters an address never holds unencoded: on
  // Windows the address reaches the browser's command line, where some of them mean
  // something.
  if (std::any_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos;
      })) {
    return false;
  }
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view scheme = url.substr(0, colon);
  if (!equalsIgnoringCase(scheme, "http") && !equalsIgnoringCase(scheme, "https")) return false;
  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return false;
  std::string_view afterSlashes = rest.substr(2);
  std::string_view authority = afterSlashes.substr(0, afterSlashes.find_first_of("/?#"));
  return !authority.empty();
}

}  // namespace url_launcher
