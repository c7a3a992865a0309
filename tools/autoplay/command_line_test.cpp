// The autoplayer's command line: a value forgotten or a number that would wrap is an error
// that names the option, never a game other than the one asked for.
#include "tools/autoplay/command_line.h"

#include <gtest/gtest.h>

namespace orvanta::autoplay {
namespace {

// Runs through refused command lines first, then one accepted line that sits on several of the
// bounds.
TEST(CommandLine, AForgottenValueOrANumberOutOfBoundsIsAnErrorNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // The numbers fail at different steps. 4294967296 is one more than 32 bits can hold,
  // 9223372036854775807 fits a 64-bit long but exceeds the limit of a million, and
  // 99999999999999999999 already fails while being parsed.
  const Case cases[] = {
      {{"--replay"}, "--replay needs a file"},
      {{"--replay", "--verbose"}, "--replay needs a file, not \"--verbose\""},
      {{"--replay", ""}, "--replay needs a file"},
      {{"--record"}, "--record needs a file"},
      {{"--stuck-picture"}, "--stuck-picture needs a file"},
      {{"--seed", "-1"}, "--seed needs a seed, a whole number from 0 to 4294967295, not \"-1\""},
      {{"--seed", "4294967296"}, "--seed needs a seed"},
      {{"--seed", "7x"}, "--seed needs a seed"},
      {{"--seed"}, "--seed needs a seed"},
      {{"--days", "9223372036854775807"}, "--days needs a count of days from 1 to 1000000"},
      {{"--days", "99999999999999999999"}, "--days needs a count of days"},
      {{"--days", "0"}, "--days needs a count of days"},
      {{"--games", "3abc"}, "--games needs a count of games from 1 to 1000000, not \"3abc\""},
      {{"--games", "-2"}, "--games needs a count of games"},
      {{"--games", "+2"}, "--games needs a count of games"},
      {{"--paint-every", "0"}, "--paint-every needs a count of frames"},
      {{"--difficulty", "easy"}, "--difficulty needs simple, real or tough, not \"easy\""},
      {{"--difficulty"}, "--difficulty needs simple, real or tough"},
      {{"--fast"}, "unknown argument \"--fast\""},
  };
  for (const auto& c : cases) {
    auto read = readCommandLine(c.args);
    // ASSERT rather than EXPECT: it leaves the test here, before std::get would throw on a variant
    // that holds a CommandLine.
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << ::testing::PrintToString(c.args);
    // Compares only as many characters as the case gives, so a short entry checks the option and
    // what it needs, while a longer one also checks the quoted word.
    EXPECT_EQ(std::get<std::string>(read).substr(0, c.says.size()), c.says);
  }

  // The seed and the days are the largest accepted values, and one frame between paintings is the
  // smallest.
  auto read = readCommandLine({"--seed", "4294967295", "--days", "1000000", "--replay", "day.replay", "--games", "3",
                               "--paint-every", "1", "--difficulty", "tough", "--verbose"});
  // The message is evaluated only on failure, when the variant does hold a string.
  ASSERT_TRUE(std::holds_alternative<CommandLine>(read)) << std::get<std::string>(read);
  const CommandLine& line = std::get<CommandLine>(read);
  EXPECT_EQ(line.seed, 4294967295u);
  EXPECT_EQ(line.days, 1'000'000);
  EXPECT_EQ(line.replay, "day.replay");
  EXPECT_EQ(line.games, 3);
  EXPECT_EQ(line.paintEvery, 1);
  EXPECT_EQ(line.plan.difficulty, Difficulty::tough);
  EXPECT_TRUE(line.verbose);
}

}  // namespace
}  // namespace orvanta::autoplay
