/*
 * Checks the answers by letting the function write to a temporary file and reading that back, so
 * that each case can compare the exit code and the printed text together.
 */
#include "common/program_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "orvanta_version.h"

namespace {

struct Answer {
  std::optional<int> code;
  std::string printed;
};

Answer ask(const std::vector<std::string>& arguments) {
  std::FILE* out = std::tmpfile();
  Answer answer{answerProgramOptions(arguments, out), {}};
  // The position stands at the end after writing, and a stream has to be repositioned before it
  // turns from writing to reading.
  std::rewind(out);
  char buffer[4096];
  const std::size_t size = std::fread(buffer, 1, sizeof buffer, out);
  std::fclose(out);
  answer.printed.assign(buffer, size);
  return answer;
}

TEST(ProgramOptions, TheVersionAndTheHelpAnswerAndEndTheRestStartsTheGame) {
  const Answer version = ask({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.printed, std::string("orvanta ") + ORVANTA_VERSION + "\n");

  for (const char* help : {"--help", "-h"}) {
    // The unknown argument in front must not keep the later one from answering.
    const Answer answer = ask({"--fullscreen", help});
    EXPECT_EQ(answer.code, 0) << help;
    EXPECT_NE(answer.printed.find("Usage: orvanta"), std::string::npos) << answer.printed;
    EXPECT_NE(answer.printed.find("orvanta.log"), std::string::npos) << answer.printed;
  }
  // The first that asks answers.
  EXPECT_EQ(ask({"--version", "--help"}).printed, version.printed);

  // Near misses and an empty argument must all start the game without printing.
  for (const std::vector<std::string>& game : {std::vector<std::string>{}, {"--versions"}, {"-v", "help", ""}}) {
    const Answer answer = ask(game);
    EXPECT_FALSE(answer.code.has_value());
    EXPECT_EQ(answer.printed, "");
  }
}

}  // namespace
