// The checks the bot makes after each day, each tried on a record that breaks it and on
// the edges of what is sound, so a check that lets anything through fails here.
#include "tools/autoplay/day_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/autoplay/played_game.h"

namespace orvanta::autoplay {
namespace {

// What the checks find after a day whose results are `record`, saved as the game would.
std::vector<std::string> problemsAfterADayWith(GameContent record, const std::function<void(DayChecks&)>& during = {}) {
  PlayedGame game({.paintEvery = PlayedGame::framesPerSecond});
  record.savePosition = 0;
  game.putSavedGame(record);
  game.start();
  game.machine().add(GlobalEvent::loadGame(record));
  DayChecks checks;
  checks.begin(game);
  if (during) during(checks);
  checks.saved(game);
  return checks.problems();
}

bool mentions(const std::vector<std::string>& problems, const std::string& what) {
  for (const auto& p : problems) {
    if (p.find(what) != std::string::npos) return true;
  }
  return false;
}

TEST(DayChecks, HealthMustLieWithinNoneAndFullAndMoneyMustBeANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    double health;
    double money;
    const char* finds;  // null: nothing
  };
  const Case cases[] = {
      {1.0, 5.0, nullptr},
      {0.0, 0.0, nullptr},
      {0.37, -3.5, nullptr},
      {1.0001, 5.0, "health out of bounds"},
      {-0.0001, 5.0, "health out of bounds"},
      {nan, 5.0, "health out of bounds"},
      {1.0, inf, "money is not a number"},
      {1.0, nan, "money is not a number"},
  };
  for (const auto& c : cases) {
    GameContent record = GameContent::newGame("Ann");
    record.health = c.health;
    record.money = c.money;
    auto problems = problemsAfterADayWith(record);
    if (c.finds) {
      EXPECT_TRUE(mentions(problems, c.finds)) << c.health << " " << c.money << ": " << ::testing::PrintToString(problems);
    } else {
      EXPECT_TRUE(problems.empty()) << c.health << " " << c.money << ": " << ::testing::PrintToString(problems);
    }
  }
}

// Blocks are neither made nor lost: one placed that was never carried home is found, and
// so are the cells it would have added to the tower.
TEST(DayChecks, ABlockPlacedThatWasNeverCarriedHomeIsFound) {
  GameContent record = GameContent::newGame("Ann");
  record.blocks.set(3, 2);
  EXPECT_TRUE(problemsAfterADayWith(record).empty());
  auto problems = problemsAfterADayWith(record, [](DayChecks& checks) { checks.placed(3, 4); });
  EXPECT_TRUE(mentions(problems, "blocks of kind 3: 2 carried home, 1 placed, 2 in stock")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(mentions(problems, "the tower has 0 cells, the blocks placed 4")) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace orvanta::autoplay
