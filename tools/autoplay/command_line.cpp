/*
 * Reads the arguments from left to right into a CommandLine and returns at the first one it can't
 * accept, with a message instead of the options. Small lambdas share the word after the current
 * option: value() fetches it, count() checks it as a number, and needs() quotes it in the error.
 * An option given twice keeps its last value.
 */
#include "tools/autoplay/command_line.h"

#include <charconv>
#include <optional>

#include "shell/replay_text.h"

namespace orvanta::autoplay {

namespace {

// A whole number of decimal digits from `least` to `most`, nothing else.
std::optional<long> wholeNumber(const std::string& text, long least, long most) {
  long value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use, so "3abc" yields 3 with stop short of
  // end and is refused. A number too large for long sets error, and "+2" fails because a plus sign
  // is not accepted.
  if (text.empty() || error != std::errc() || stop != end || value < least || value > most) return std::nullopt;
  return value;
}

}  // namespace

std::variant<CommandLine, std::string> readCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The word after an option; none when the command line ends there.
    std::optional<std::string> given;
    // Moves i past the word it takes, so it may be called only once per option; later readers use
    // given.
    auto value = [&]() -> const std::optional<std::string>& {
      if (i + 1 < args.size()) given = args[++i];
      return given;
    };
    auto count = [&](long least, long most) { return value() ? wholeNumber(*given, least, most) : std::nullopt; };
    auto needs = [&](const std::string& what) { return arg + " needs " + what + (given ? ", not \"" + *given + "\"" : ""); };
    if (arg == "--games") {
      if (auto n = count(1, CommandLine::mostGames)) line.games = int(*n);
      else return needs("a count of games from 1 to " + std::to_string(CommandLine::mostGames));
    } else if (arg == "--seed") {
      if (auto seed = value() ? replay_text::seedNumber(*given) : std::nullopt) line.seed = *seed;
      else return needs("a seed, a whole number from 0 to 4294967295");
    } else if (arg == "--days") {
      if (auto n = count(1, CommandLine::mostDays)) line.days = *n;
      else return needs("a count of days from 1 to " + std::to_string(CommandLine::mostDays));
    } else if (arg == "--paint-every") {
      if (auto n = count(1, CommandLine::mostFramesUnpainted)) line.paintEvery = int(*n);
      else return needs("a count of frames from 1 to " + std::to_string(CommandLine::mostFramesUnpainted));
    } else if (arg == "--record" || arg == "--replay" || arg == "--stuck-picture") {
      // A file's name never begins with "--" here: that is the next option, the file forgotten.
      if (!value() || given->empty() || given->starts_with("--")) return needs("a file");
      (arg == "--record" ? line.record : arg == "--replay" ? line.replay : line.plan.stuckPicture) = *given;
    } else if (arg == "--verbose") {
      line.verbose = true;
    } else if (arg == "--difficulty") {
      auto named = value() ? difficultyNamed(*given) : std::nullopt;
      if (!named) return needs("simple, real or tough");
      line.plan.difficulty = *named;
    } else {
      return "unknown argument \"" + arg + "\"";
    }
  }
  return line;
}

}  // namespace orvanta::autoplay
