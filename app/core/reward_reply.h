// What the reward server's reply means. The server answers a plain GET with the address
// of the player's reward, as plain text or as one JSON string. These functions turn a
// reply into that address, or say why it holds none; the wallet page asks the server and
// opens the address.
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

struct RewardAnswer {
  std::string address{};  // set when the reply holds an address
  std::string error{};    // set when it does not
  bool ok() const { return error.empty(); }
};

// A reply with a status from 200 to 299 holds the address: its body, read as UTF-8, is
// decoded as JSON (it must be one string) when the content type says JSON, and taken as
// it is otherwise. Surrounding white space is dropped (a plain-text reply usually ends
// with a newline), and what is left must pass isRewardAddress.
RewardAnswer rewardAddressFromReply(long status, std::string_view contentType, std::string_view body);

// "application/json", "text/json" or any "...+json" type, in any case, parameters such
// as "; charset=utf-8" aside.
bool isJsonContentType(std::string_view contentType);

// An absolute address — a scheme, a colon and the rest — made only of the characters an
// address holds unencoded, with every "%" starting a two-digit hex escape. What it points
// at is the browser launcher's business (it opens only web addresses).
bool isRewardAddress(std::string_view address);

// The bytes as UTF-8 text, each malformed sequence replaced by U+FFFD.
std::string utf8Text(std::string_view bytes);

// The bytes made safe to print on a terminal: control characters (C0, DEL and C1) and
// bytes that are not UTF-8 written as escapes (\x1b, \u009b), and the backslash doubled,
// so a reply can never steer the terminal it is printed on.
std::string consoleSafe(std::string_view bytes);

}  // namespace orvanta
