// orvanta-autoplay: whole games played by the bot through the game's own screens.
//
//   orvanta-autoplay --games N --difficulty simple|real|tough --seed S
//       plays N games (seeds S, S+1, ...) and prints the figures for that difficulty
//   orvanta-autoplay --seed S --record FILE
//       plays one game and writes it down as a replay
//   orvanta-autoplay --replay FILE
//       plays a replay again and prints the save file's size and fingerprint; a field day
//       the game recorded (orvanta-last-day.replay in the documents folder) is played
//       from the record it began with, and the record it ends with is compared with the
//       one the game saved (see judge() in autoplay.h)
//   orvanta-autoplay --days N
//       one game that goes on for N days (no block finishes the tower; short, safe days
//       near the portal), printing the program's resident memory, its heap (in use and held)
//       and the save file's size at day 10 and every 50 days (--verbose: every 10); no
//       replay of the whole game is kept, as it would grow with every day
//
// --paint-every N paints the screen's pixels every N frames (default 60; 1 paints every
// frame as the game does); --verbose tells each game; --stuck-picture FILE saves the screen where the bot got stuck as a PNG.
// Exit status: 0 when every game kept its books and none got stuck (a replayed day: when
// it is shown to end as recorded), 1 otherwise, 2 for a wrong command line or replay.
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <string>

#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/command_line.h"
#include "tools/autoplay/figures.h"

#ifdef __linux__
#include <malloc.h>
#include <unistd.h>
#endif
#ifdef __SANITIZE_ADDRESS__
// The sanitizer's own counts (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" std::size_t __sanitizer_get_heap_size();
#endif

namespace {

using namespace orvanta;
using namespace orvanta::autoplay;

// Resident memory of this process in kilobytes (0 where it cannot be read).
long residentKb() {
#ifdef __linux__
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
#else
  return 0;
#endif
}

// The heap in kilobytes: what the program has allocated and not yet freed, and what the
// allocator holds for it (0 where it cannot be told). Beside the resident size they tell
// a growing heap from pages the allocator keeps.
struct Heap {
  long inUseKb = 0;
  long heldKb = 0;
};

Heap heap() {
#if defined(__SANITIZE_ADDRESS__)
  return {long(__sanitizer_get_current_allocated_bytes() / 1024), long(__sanitizer_get_heap_size() / 1024)};
#elif defined(__linux__) && defined(__GLIBC__)
  // Large blocks are mapped one by one, apart from the arenas.
  struct mallinfo2 info = mallinfo2();
  return {long((info.uordblks + info.hblkhd) / 1024), long((info.arena + info.hblkhd) / 1024)};
#else
  return {};
#endif
}

// A long game plays short, safe days: nothing farther than 1200 px from the portal, home
// after 30 s of play or as soon as the health drops below 0.8, so the days are many and
// the man lives through them.
constexpr double soakDayLength = 30;
constexpr double soakHealthFloor = 0.8;
constexpr double soakPortalReach = 1200;

std::string describe(std::span<const std::uint8_t> saveFile) {
  std::ostringstream out;
  out << "save file: " << saveFile.size() << " bytes, fingerprint " << std::hex << std::setw(16) << std::setfill('0')
      << fingerprint(saveFile);
  return out.str();
}

int usage(const std::string& why) {
  std::cerr << "orvanta-autoplay: " << why << "\n"
            << "usage: orvanta-autoplay [--games N] [--difficulty simple|real|tough] [--seed S] [--record FILE]\n"
            << "       orvanta-autoplay --replay FILE\n"
            << "       orvanta-autoplay --days N [--difficulty ...] [--seed S]\n"
            << "       options: --paint-every N, --verbose, --stuck-picture FILE\n";
  return 2;
}

void tell(std::ostream& out, std::uint32_t seed, const PlayedResult& played) {
  out << "seed " << seed << ": " << nameOf(played.game.end) << " on day " << played.game.days;
  if (!played.game.stuckAt.empty()) out << " (" << played.game.stuckAt << ")";
  out << "; " << played.game.triesPerDay.size() << " days walked home, tries";
  for (int tries : played.game.triesPerDay) out << ' ' << tries;
  out << "; " << played.game.deaths << " deaths; slowest frame "
      << std::chrono::duration<double, std::milli>(played.slowestFrame).count() << " ms\n";
  for (const auto& problem : played.game.problems) out << "  problem: " << problem << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  auto asked = readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* why = std::get_if<std::string>(&asked)) return usage(*why);
  auto& [games, days, seed, plan, record, replay, verbose, paintEvery] = std::get<CommandLine>(asked);

  if (!replay.empty() && isFieldDayFile(replay)) {
    auto read = readFieldDayFile(replay);
    if (auto* why = std::get_if<std::string>(&read)) {
      std::cerr << "orvanta-autoplay: cannot replay " << replay << ": " << *why << '\n';
      return 2;
    }
    const auto& day = std::get<FieldDayReplay>(read);
    auto replayed = replayFieldDay(day, paintEvery);
    std::cout << "field day " << day.start.day << ", " << day.lastTurn + 1 << " turns: ";
    if (!replayed.ended) std::cout << "the field was not left";
    else if (replayed.record) std::cout << "saved " << *replayed.record;
    else std::cout << "ended without saving";
    std::cout << '\n' << describe(replayed.saveFile) << '\n';
    const DayVerdict verdict = judge(day, replayed);
    std::cout << verdict.says << '\n';
    return verdict.asRecorded ? 0 : 1;
  }

  if (!replay.empty()) {
    auto read = readReplayFile(replay);
    if (auto* why = std::get_if<std::string>(&read)) {
      std::cerr << "orvanta-autoplay: cannot replay " << replay << ": " << *why << '\n';
      return 2;
    }
    std::cout << describe(replayGame(std::get<Replay>(read), paintEvery)) << '\n';
    return 0;
  }

  if (days > 0) {
    plan.keepTowerUnfinished = true;
    plan.dayLength = soakDayLength;
    plan.healthFloor = soakHealthFloor;
    plan.portalReach = soakPortalReach;
    plan.stopAtDay = days + 1;
    PlayedGame game({.seed = seed, .paintEvery = paintEvery, .recordInputs = false});
    Bot bot(game, plan);
    bot.onDay = [&](std::int64_t day) {
      if (day == 10 || day % 50 == 0 || day == days || (verbose && day % 10 == 0)) {
        Heap now = heap();
        std::cout << "day " << day << ": resident " << residentKb() << " kB, heap in use " << now.inUseKb << " kB of "
                  << now.heldKb << " kB held, save file " << game.saveFileBytes().size() << " bytes" << std::endl;
      }
    };
    GameResult result = bot.play();
    std::cout << "ended " << nameOf(result.end) << " on day " << result.days;
    if (!result.stuckAt.empty()) std::cout << " (" << result.stuckAt << ")";
    std::cout << "; slowest frame " << std::chrono::duration<double, std::milli>(game.slowestFrame()).count() << " ms\n";
    for (const auto& problem : result.problems) std::cout << "  problem: " << problem << '\n';
    return result.problems.empty() && result.end != GameEnd::stuck ? 0 : 1;
  }

  Figures figures;
  for (int n = 0; n < games; ++n) {
    const std::uint32_t gameSeed = seed + std::uint32_t(n);
    PlayedResult played = playGame(plan, {.seed = gameSeed, .paintEvery = paintEvery});
    figures.add(played.game, played.slowestFrame);
    if (verbose || !played.game.problems.empty() || played.game.end == GameEnd::stuck) tell(std::cout, gameSeed, played);
    if (!record.empty()) {
      std::ofstream out(record, std::ios::binary);
      writeReplay(out, played.replay);
      if (!out) {
        std::cerr << "orvanta-autoplay: cannot write " << record << '\n';
        return 2;
      }
    }
  }
  figures.print(std::cout, plan.difficulty);
  return figures.withProblems == 0 && figures.stuck == 0 ? 0 : 1;
}
