#include "field/dead_listener.h"

#include <gtest/gtest.h>

#include "field/portal_component.h"
#include "field/testing/field_day_fixture.h"

namespace orvanta {
namespace {

struct Death : FieldDayTest {};

// A bite that lands in the frame the player touches the portal. Touches are felt in the
// order of the left edges of what touches: a bite wider than the portal's gate comes
// before the gate's touch, a narrow one after it.
class Bite final : public engine::world::Component {
 public:
  Bite(GameMachine& machine, engine::Point at, float width) : machine_(machine) {
    position = at;
    size = {width, 20};
    anchor = engine::world::Anchor::center();
  }
  void onCollision(engine::world::Component& other) override {
    if (bitten_ || !dynamic_cast<PlayerComponent*>(&other)) return;
    bitten_ = true;
    machine_.add(GameEvent::damage(5));
  }

 protected:
  void onLoad() override {
    add(std::make_unique<engine::world::ShapeHitbox>(engine::world::HitboxShape::rectangle, size,
                                                     engine::world::CollisionType::active));
  }

 private:
  GameMachine& machine_;
  bool bitten_ = false;
};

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

TEST_F(Death, DyingInThePortalLeavesNoWayHome) {
  for (float width : {400.f, 10.f}) {
    SCOPED_TRACE(width > 200 ? "bitten before the gate's touch" : "bitten after it");
    open();
    h->advance(20);
    clearPickupsBut();
    const Vec2 gate = toVec2(rosterMember<PortalComponent>(*game).position);
    game->add(std::make_unique<Bite>(machine(), toPoint(gate), width));
    putPlayerAt(gate);
    h->advance(20);
    EXPECT_LT(machine().state().health, 0);
    EXPECT_EQ(game->overlays(), std::vector<std::string>{"Dead"});
    EXPECT_TRUE(game->paused());

    // Nothing opens over the death screen, and the gate asks nothing even if the world
    // runs on with him standing in it.
    game->addOverlay("Bag");
    game->resume();
    h->advance(100);
    EXPECT_EQ(game->overlays(), std::vector<std::string>{"Dead"});
  }
}

}  // namespace
}  // namespace orvanta
