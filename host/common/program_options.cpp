/*
 * Goes through the arguments in order and lets the first one it knows print its text and give exit
 * code 0. Matching is exact, and unknown arguments are passed over silently, so an empty result
 * means that none of them asked.
 */
#include "common/program_options.h"

#include "orvanta_version.h"

std::optional<int> answerProgramOptions(const std::vector<std::string>& arguments, std::FILE* out) {
  for (const std::string& argument : arguments) {
    if (argument == "--version") {
      std::fprintf(out, "orvanta %s\n", ORVANTA_VERSION);
      // Sends the text out at once, so that it does not depend on how the caller ends the program.
      std::fflush(out);
      return 0;
    }
    if (argument == "--help" || argument == "-h") {
      std::fprintf(out,
                   "orvanta %s: a jobless man walks a garbage mountain every day and builds a tower.\n"
                   "\n"
                   "Usage: orvanta [--version | --help]\n"
                   "\n"
                   "Starts the game in its window. The saves, the player's settings and the log of the\n"
                   "last run (orvanta.log, to send when something went wrong) are kept in the documents\n"
                   "folder.\n"
                   "\n"
                   "  --version    print the game's version and end\n"
                   "  --help, -h   print this and end\n",
                   ORVANTA_VERSION);
      std::fflush(out);
      return 0;
    }
  }
  return std::nullopt;
}
