/*
 * Exercises the reply functions with tables of literal inputs, without any network. The first two
 * tests run whole replies through the status, decoding and address steps; the others call the
 * address check, the content type check and the text converters directly. Loops over cases name
 * the current input in their failure output, so a failing row can be found.
 */
#include "core/reward_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace orvanta {
namespace {

// An empty expected address marks a row that must be refused. The rows also cover a status at the
// upper limit, 299, a content type in mixed case and JSON escapes: "\/" must decode to a slash,
// and an escaped line break at the end must be trimmed.
TEST(RewardReply, TheAddressComesFromTextOrFromOneJsonString) {
  struct Case {
    long status;
    std::string type, body, address;
  };
  const Case cases[] = {
      {200, "text/plain", "https://reward.test/a1", "https://reward.test/a1"},
      // A plain-text reply usually ends with a line break.
      {200, "text/plain; charset=utf-8", "  https://reward.test/a2\r\n", "https://reward.test/a2"},
      {204, "", "https://reward.test/a3", "https://reward.test/a3"},
      {200, "application/json", R"("https://reward.test/j1")", "https://reward.test/j1"},
      {299, "Application/JSON; charset=UTF-8", R"( "https://reward.test/j2\n" )", "https://reward.test/j2"},
      {200, "text/json", R"("https:\/\/reward.test\/j3")", "https://reward.test/j3"},
      {200, "application/vnd.reward+json", R"("https://reward.test/j4")", "https://reward.test/j4"},
      // JSON-looking text without a JSON type is just text, and fails as an address.
      {200, "text/plain", R"("https://reward.test/q")", ""},
      // Other schemes pass here; the launcher decides what it opens.
      {200, "text/plain", "file:///etc/passwd", "file:///etc/passwd"},
      {200, "text/plain", "javascript:alert(1)", "javascript:alert(1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type + " " + c.body);
    RewardAnswer answer = rewardAddressFromReply(c.status, c.type, c.body);
    if (c.address.empty()) {
      EXPECT_FALSE(answer.ok());
    } else {
      // Stops the test here on failure, printing the error, because comparing the address makes
      // sense only for an accepted reply.
      ASSERT_TRUE(answer.ok()) << answer.error;
      EXPECT_EQ(answer.address, c.address);
    }
  }
}

// Statuses 199 and 300 lie just outside the accepted range, and 302 shows that a redirect is not
// taken as an answer. The JSON rows fail for different reasons: an object, an array, an unquoted
// address, and a second string after the first. The plain-text rows reach the address check and
// fail there.
TEST(RewardReply, RepliesWithoutAnAddressFail) {
  struct Case {
    long status;
    std::string type, body;
  };
  const Case cases[] = {
      {500, "text/plain", "https://reward.test/"},
      {302, "text/plain", "https://reward.test/"},
      {199, "text/plain", "https://reward.test/"},
      {300, "text/plain", "https://reward.test/"},
      {200, "application/json", R"({"url": "https://reward.test/"})"},
      {200, "application/json", R"(["https://reward.test/"])"},
      {200, "application/json", "https://reward.test/"},
      {200, "application/json", R"("https://reward.test/" "x")"},
      {200, "text/plain", ""},
      {200, "text/plain", "   \n"},
      {200, "text/plain", "reward.test/no-scheme"},
      {200, "text/plain", "https://reward.test/a b"},
      {200, "text/plain", "https://reward.test/\x1b[2J"},
      {200, "text/plain", "https://reward.test/100%"},
      {200, "text/plain", "https://reward.test/\"onload"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.type + " " + c.body);
    EXPECT_FALSE(rewardAddressFromReply(c.status, c.type, c.body).ok());
  }
}

TEST(RewardReply, AnAddressHoldsOnlyWhatAnAddressHoldsUnencoded) {
  EXPECT_TRUE(isRewardAddress("https://reward.test/claim?id=42&k=a%2Fb#top"));
  EXPECT_TRUE(isRewardAddress("mailto:someone@reward.test"));
  // Each character is placed in the middle of the address, so trimming or an end check could not
  // account for the refusal.
  for (char c : std::string("\"<>\\^`{|} \t")) {
    SCOPED_TRACE(std::string(1, c));
    EXPECT_FALSE(isRewardAddress(std::string("https://reward.test/a") + c + "b"));
  }
  // Covers an empty text, a missing scheme, nothing after the colon, a scheme starting with a
  // digit, a space in the scheme, an incomplete and a non-hex escape, and DEL.
  for (const char* bad : {"", ":", "https:", "1http://x", "ht tp://x", "https://x/%4", "https://x/%zz", "https://x/\x7f"}) {
    EXPECT_FALSE(isRewardAddress(bad)) << bad;
  }
}

TEST(RewardReply, JsonContentTypes) {
  for (const char* type : {"application/json", "TEXT/JSON", "application/ld+json; charset=utf-8", " application/json ;x=y"}) {
    EXPECT_TRUE(isJsonContentType(type)) << type;
  }
  // In the last entry the suffix belongs to a parameter, which is cut off before the type is
  // compared.
  for (const char* type : {"", "text/plain", "application/jsonp", "+json", "application/json-seq", "text/html; x=+json"}) {
    EXPECT_FALSE(isJsonContentType(type)) << type;
  }
}

TEST(RewardReply, MalformedUtf8IsReplacedAndTheTerminalSeesNoControls) {
  // The literals are split because a hex escape takes in every hex digit that follows: "\xffb"
  // would be read as one escape.
  EXPECT_EQ(utf8Text("a\xff" "b\xc3\xa9\xe2\x82"), "a\xEF\xBF\xBD" "b\xc3\xa9\xEF\xBF\xBD\xEF\xBF\xBD");
  // ED A0 80 assembles to D800, a surrogate. Only the first byte is skipped, and the two
  // continuation bytes left cannot start a character, hence three replacements.
  EXPECT_EQ(utf8Text("\xed\xa0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD") << "a surrogate is not UTF-8";
  EXPECT_EQ(utf8Text("\xc0\xaf"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "nor an overlong slash";

  EXPECT_EQ(consoleSafe("https://reward.test/é\n"), "https://reward.test/é\\x0a");
  EXPECT_EQ(consoleSafe("\x1b[2J\x07\x7f"), "\\x1b[2J\\x07\\x7f");
  EXPECT_EQ(consoleSafe("\xc2\x9b" "31m"), "\\u009b31m") << "the one-byte CSI, as UTF-8";
  EXPECT_EQ(consoleSafe("\x9b" "31m\xff"), "\\x9b31m\\xff") << "raw bytes that are not UTF-8";
  EXPECT_EQ(consoleSafe("a\\x1b"), "a\\\\x1b") << "an escape in the reply cannot pass for one of ours";
}

}  // namespace
}  // namespace orvanta
