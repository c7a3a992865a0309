// Whole games played by the bot through the real screens: a simple game from the cover
// to the reward and back, on real and tough a game one block short of the finished tower
// played to its end, a game written down and played again to the same save file, and a
// field day the game wrote down on an uneven clock played again to the same saved record.
// Every day the bot checks the books (see DayChecks).
//
// Nothing here looks at pixels, so the screen is painted once a second of play only; the
// world, the layout and every draw call still run each frame (see PlayedGameOptions).
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <sstream>

#include "screens/story/testing/reward_server.h"
#include "shell/day_recorder.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/figures.h"

namespace orvanta::autoplay {
namespace {

constexpr int kPaintEvery = PlayedGame::framesPerSecond;

std::string report(const GameResult& game) {
  std::string out = std::string(nameOf(game.end)) + " on day " + std::to_string(game.days) + " " + game.stuckAt;
  for (const auto& p : game.problems) out += "\n  " + p;
  return out;
}

TEST(WholeGame, ASimpleGameFromTheCoverToTheRewardAndBack) {
  testing::TestCertificate certificate;
  ASSERT_TRUE(certificate.made()) << "openssl could not make a certificate";
  testing::RewardServer server(certificate);
  ASSERT_TRUE(server.running()) << "the reward server did not start";
  testing::RecordingBrowser browser;

  GamePlan plan{.difficulty = Difficulty::simple, .slot = 1, .name = "Ann", .claimReward = true};
#ifdef ORVANTA_AUTOPLAY_SHORT
  // The sanitizers make a whole game too slow: the story and two short days.
  plan.stopAtDay = 3;
  plan.dayLength = 20;
  plan.claimReward = false;
#endif
  PlayedGameOptions options{.seed = 2026, .rewardAddress = server.base() + "/json",
                            .rewardCaFile = certificate.cert(), .browser = true, .paintEvery = kPaintEvery};
  PlayedResult played = playGame(plan, options);
  const GameResult& game = played.game;
  EXPECT_TRUE(game.problems.empty()) << report(game);
#ifdef ORVANTA_AUTOPLAY_SHORT
  ASSERT_EQ(game.end, GameEnd::stopped) << report(game);
  EXPECT_EQ(game.days, 3);
#else
  ASSERT_EQ(game.end, GameEnd::finished) << report(game);
  EXPECT_GT(game.days, 1);
  // The claim reached the server once, and its answer was opened.
  EXPECT_EQ(server.requests(), std::vector<std::string>{"/json"});
  // The browser is started on its own and may take a moment on a busy machine.
  for (int wait = 0; wait < 200 && browser.opened().empty(); ++wait) PlayedGame::waitRealTime(std::chrono::milliseconds(50));
  EXPECT_EQ(browser.opened(), std::vector<std::string>{server.rewardFor("/json")});
#endif
}

// A game saved at the tower with every column finished but the last, which lacks one
// layer, and nothing in stock: its last days are a field trip or more for a block that
// fits, the tower, the ending and the reward.
GameContent oneBlockShort(Difficulty difficulty) {
  GameContent game = GameContent::newGame("Ann");
  game.difficulty = difficulty;
  game.stage = GameStage::tower;
  game.day = 12;
  game.savePosition = 0;
  game.builtTower = {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 5}};
  game.blocks = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
  game.money = 6;
  for (GameStage stage : {GameStage::field, GameStage::tower, GameStage::shop}) game.hintShown.set(stage, true);
  return game;
}

class LastDays : public ::testing::TestWithParam<Difficulty> {};

TEST_P(LastDays, AGameOneBlockShortIsPlayedToTheReward) {
#ifdef ORVANTA_AUTOPLAY_SHORT
  GTEST_SKIP() << "the sanitizer build plays one shorter game only";
#endif
  const GameContent start = oneBlockShort(GetParam());
  GamePlan plan{.difficulty = GetParam(), .slot = 0, .name = "Ann", .load = true};
  // A few seeds: a day of tough may well end in death; one of them brings the block home.
  std::vector<std::string> tried;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    PlayedResult played = playGame(plan, {.seed = seed, .paintEvery = kPaintEvery},
                                   [&](PlayedGame& game) { game.putSavedGame(start); });
    EXPECT_TRUE(played.game.problems.empty()) << report(played.game);
    ASSERT_NE(played.game.end, GameEnd::stuck) << report(played.game);
    if (played.game.end == GameEnd::finished) {
      EXPECT_GT(played.game.days, start.day);
      return;
    }
    tried.push_back(report(played.game));
  }
  ADD_FAILURE() << "no seed finished the game: " << ::testing::PrintToString(tried);
}

INSTANTIATE_TEST_SUITE_P(RealAndTough, LastDays, ::testing::Values(Difficulty::real, Difficulty::tough),
                         [](const auto& param) { return param.param == Difficulty::real ? std::string("Real") : std::string("Tough"); });

constexpr std::uint32_t seedWalked = 1;
constexpr std::uint32_t seedDeaths = 1;

// A game saved on the third day of tough, at the day's card, with health 0.7: its next
// field day as the game's seed makes it.
GameContent toughThirdDay() {
  GameContent game = GameContent::newGame("Ann");
  game.difficulty = Difficulty::tough;
  game.stage = GameStage::day;
  game.day = 3;
  game.savePosition = 0;
  game.money = 6;
  game.health = 0.7;
  for (GameStage stage : {GameStage::field, GameStage::tower, GameStage::shop}) game.hintShown.set(stage, true);
  return game;
}

// The day of `seedWalked`: the bot that kept away from the threats as circles died on it
// at its first try. This one reads their walks, arcs and blasts and comes home alive.
TEST(ToughDay, ADayThePlainBotDiedOnIsWalkedHomeAlive) {
#ifdef ORVANTA_AUTOPLAY_SHORT
  GTEST_SKIP() << "the sanitizer build plays one shorter game only";
#endif
  const GameContent start = toughThirdDay();
  GamePlan plan{.difficulty = Difficulty::tough, .slot = 0, .name = "Ann", .load = true, .stopAtDay = 4};
  PlayedResult played = playGame(plan, {.seed = seedWalked, .paintEvery = kPaintEvery},
                                 [&](PlayedGame& game) { game.putSavedGame(start); });
  ASSERT_EQ(played.game.end, GameEnd::stopped) << report(played.game);
  EXPECT_TRUE(played.game.problems.empty()) << report(played.game);
  EXPECT_EQ(played.game.deaths, 0);
  EXPECT_EQ(played.game.triesPerDay, std::vector<int>{1});
}

// A day died on twice on purpose: each death is followed by "Load Game" and the same day
// played again, the third try walks it home, and the figures count three tries and two
// deaths for it. Recorded, the game with its deaths and loads plays again to the same
// save file.
TEST(ToughDay, ADeathIsFollowedByTheDayLoadedAgainAndPlayed) {
#ifdef ORVANTA_AUTOPLAY_SHORT
  GTEST_SKIP() << "the sanitizer build plays one shorter game only";
#endif
  GameContent start = toughThirdDay();
  start.health = 0.05;  // a few bites end it
  GamePlan plan{.difficulty = Difficulty::tough, .slot = 0, .name = "Ann", .load = true, .stopAtDay = 4,
                .deathsSought = 2};
  std::vector<std::int64_t> cards;
  PlayedGame game({.seed = seedDeaths, .paintEvery = kPaintEvery});
  game.putSavedGame(start);
  Bot bot(game, plan);
  bot.onDay = [&](std::int64_t day) { cards.push_back(day); };
  GameResult played = bot.play();
  ASSERT_EQ(played.end, GameEnd::stopped) << report(played);
  EXPECT_TRUE(played.problems.empty()) << report(played);
  EXPECT_EQ(played.deaths, 2);
  EXPECT_EQ(played.triesPerDay, std::vector<int>{3});
  // The card of day 3 at each load, and the next day's card once it was walked home.
  EXPECT_EQ(cards, (std::vector<std::int64_t>{3, 3, 3}));
  EXPECT_EQ(played.days, 4);
  EXPECT_GT(game.savedGames().at(0).health, start.health);

  Figures figures;
  figures.add(played, {});
  EXPECT_EQ(figures.triesPercentile(50), 3);
  EXPECT_EQ(figures.deathsPerDay(), 2.0);

  Replay replay{.seed = seedDeaths, .difficulty = Difficulty::tough, .slot = 0, .name = "Ann",
                .inputs = game.inputs(), .lastFrame = game.frameNumber()};
  EXPECT_EQ(replayGame(replay, kPaintEvery, [&](PlayedGame& again) { again.putSavedGame(start); }), game.saveFileBytes());
}

// The sounds of the days gone by are checked and forgotten at each day's card, so a game
// of a thousand days does not keep them all; the field's music is still checked each day.
TEST(WholeGame, TheSoundsOfPastDaysAreForgotten) {
  PlayedGame game({.seed = 5, .paintEvery = kPaintEvery});
  Bot bot(game, {.difficulty = Difficulty::simple, .stopAtDay = 3, .dayLength = 10});
  bot.onDay = [&](std::int64_t) {
    EXPECT_TRUE(game.fieldMusic().calls.empty()) << ::testing::PrintToString(game.fieldMusic().calls);
    EXPECT_TRUE(game.fieldMusic().effects.empty()) << ::testing::PrintToString(game.fieldMusic().effects);
  };
  GameResult played = bot.play();
  ASSERT_EQ(played.end, GameEnd::stopped) << report(played);
  EXPECT_TRUE(played.problems.empty()) << report(played);
}

// Played with the screen painted every frame, as the game paints it, and played again
// from its file painted once a second: the same save file, byte for byte. A short day
// keeps the painting affordable.
TEST(Replay, AGamePlayedAgainFromItsFileLeavesTheSameSaveFile) {
#ifdef ORVANTA_AUTOPLAY_SHORT
  GTEST_SKIP() << "the sanitizer build plays one shorter game only";
#endif
  GamePlan plan{.difficulty = Difficulty::simple, .slot = 2, .name = "Zoë", .stopAtDay = 2, .dayLength = 12};
  PlayedResult played = playGame(plan, {.seed = 77, .paintEvery = 1});
  ASSERT_EQ(played.game.end, GameEnd::stopped) << report(played.game);
  ASSERT_FALSE(played.saveFile.empty());

  std::stringstream file;
  writeReplay(file, played.replay);
  auto read = readReplay(file);
  ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
  EXPECT_EQ(replayGame(std::get<Replay>(read), kPaintEvery), played.saveFile);

  // Another seed with the same hands plays another game.
  Replay other = std::get<Replay>(read);
  other.seed += 1;
  EXPECT_NE(replayGame(other, kPaintEvery), played.saveFile);
}

}  // namespace
}  // namespace orvanta::autoplay

namespace orvanta::autoplay {
namespace {

// The bot's first day of a game from its seed, as the game writes it down while it plays
// it, on a clock as uneven as a real one under load.
std::variant<FieldDayReplay, std::string> recordedFirstDay() {
  PlayedGame game({.seed = 31, .paintEvery = kPaintEvery, .unevenFrames = 7});
  const auto file = game.documents() / FieldDayReplay::fileName;
  {
    DayRecorder recorder(game.screen().loop(), game.machine(), platformFileSystem(), file, std::cerr);
    Bot bot(game, {.difficulty = Difficulty::simple, .stopAtDay = 2, .dayLength = 20});
    GameResult played = bot.play();
    if (played.end != GameEnd::stopped) return report(played);
  }
  return readFieldDayFile(file);
}

// The file plays the day again, from the record it began with, to the record the game
// saved when it ended.
TEST(Replay, AFieldDayTheGameRecordedOnAnUnevenClockPlaysAgainToTheSameSavedRecord) {
  auto read = recordedFirstDay();
  ASSERT_TRUE(std::holds_alternative<FieldDayReplay>(read)) << std::get<std::string>(read);
  const FieldDayReplay& day = std::get<FieldDayReplay>(read);
  // The same game from the same seed records the same day: the day's chance follows the
  // game's, so the checks below hold for this day on every run.
  auto twice = recordedFirstDay();
  ASSERT_TRUE(std::holds_alternative<FieldDayReplay>(twice)) << std::get<std::string>(twice);
  EXPECT_EQ(std::get<FieldDayReplay>(twice).seed, day.seed);
  ASSERT_TRUE(day.saved) << "the day ended without saving";
  EXPECT_EQ(day.start.day, 1);
  EXPECT_NE(day.saved->money, day.start.money);
  // The turns came as unevenly as the clock ran.
  EXPECT_GT(std::set(day.stepsUs.begin(), day.stepsUs.end()).size(), 100u);

  ReplayedDay again = replayFieldDay(day, kPaintEvery);
  ASSERT_TRUE(again.ended) << "the replayed day did not leave the field";
  ASSERT_TRUE(again.record) << "the replayed day saved nothing";
  EXPECT_EQ(encodeRecord(*again.record), encodeRecord(*day.saved)) << *again.record << "\n" << *day.saved;

  // The same hands on another day's ground do not end the same: the comparison can tell.
  FieldDayReplay other = day;
  other.seed += 1;
  ReplayedDay otherDay = replayFieldDay(other, kPaintEvery);
  EXPECT_FALSE(otherDay.record && encodeRecord(*otherDay.record) == encodeRecord(*day.saved));
}

}  // namespace
}  // namespace orvanta::autoplay
