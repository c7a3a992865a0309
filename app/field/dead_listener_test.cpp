#include "field/dead_listener.h"

#include <gtest/gtest.h>

#include "field/testing/field_day_fixture.h"

namespace orvanta {
namespace {

struct Death : FieldDayTest {};

TEST_F(Death, HealthBelowZeroStopsTheWorldAndOpensTheDeathScreen) {
  struct Case {
    const char* name;
    double health;
    bool jacket;
    double damage;
    bool dies;
  };
  const Case cases[] = {
      // A zombie's bite of 0.01 goes through the Jacket as 0.007.
      {"0.005, bitten through the Jacket", 0.005, true, 0.01, true},
      {"0.01, bitten without the Jacket: exactly 0", 0.01, false, 0.01, false},
      {"1.0, an explosion of 1.5", 1.0, false, 1.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameContent record = GameContent::newGame("Ann");
    record.health = c.health;
    record.goods.set(allGoods::Jacket, c.jacket);
    open(record);
    h->advance(20);
    machine().add(GameEvent::damage(c.damage));
    h->advance(20);
    EXPECT_EQ(game->hasOverlay("Dead"), c.dies) << machine().state().health;
    EXPECT_EQ(game->paused(), c.dies);
  }
}

}  // namespace
}  // namespace orvanta
