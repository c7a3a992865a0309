// The threats on a real field day: the spawner's pace and cap, and each threat's walk,
// flight, blast and bite, with a fixed day seed and the harness's fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "field/empty_component.h"
#include "field/explosion_component.h"
#include "field/field_random.h"
#include "field/ghost_component.h"
#include "field/mosquito_group_component.h"
#include "field/player_component.h"
#include "field/portal_component.h"
#include "field/spawn_enemy_component.h"
#include "field/testing/field_test_page.h"
#include "field/testing/recording_music.h"
#include "field/testing/roster_member.h"
#include "field/trash_component.h"
#include "field/zombie_component.h"

namespace orvanta {
namespace {

struct Hurt {
  double at;  // ms on the fake clock
  double amount;
};

struct ThreatField : ::testing::Test {
  FixedDaySeed seed{7};
  RecordingMusic music;
  engine::testing::Harness h{{.width = 1280, .height = 720}};
  FieldTestPage* page = nullptr;
  OrvantaGame* game = nullptr;
  std::vector<Hurt> hurts;
  engine::Subscription watch;

  // A day on `difficulty` for a player who cannot die of it (health 1000), so the threats
  // can crowd him for as long as a test needs.
  void open(Difficulty difficulty, bool jacket = false) {
    GameContent record = GameContent::newGame("Ann");
    record.difficulty = difficulty;
    record.health = 1000;
    if (jacket) record.goods.set(allGoods::Jacket, true);
    page = &h.show<FieldTestPage>(record, music);
    game = &page->game();
    double last = machine().state().health;
    watch = machine().subscribe([this, last](const GameState& s) mutable {
      if (s.health != last) hurts.push_back({elapsedMs(), last - s.health});
      last = s.health;
    });
  }
  GameMachine& machine() { return page->gameMachine(); }
  SpawnEnemyComponent& spawner() { return rosterMember<SpawnEnemyComponent>(*game); }
  double elapsedMs() { return std::chrono::duration<double, std::milli>(h.clock().now()).count(); }

  // A field where only the threats a test places itself come: the spawner leaves.
  void openQuiet(Difficulty difficulty = Difficulty::real, bool jacket = false) {
    open(difficulty, jacket);
    spawner().removeFromParent();
    frame();
  }
  template <class T>
  T& place(std::unique_ptr<T> threat) {
    return game->provider()->add(std::move(threat));
  }

  // One more world frame, 1/60 s on.
  void frame() {
    auto before = game->frames();
    h.clock().advance(std::chrono::microseconds(16667));
    h.loop().turn(0);
    ASSERT_EQ(game->frames(), before + 1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A long stretch of play in frames of 50 ms, as a slow machine would run it.
  void play(int ms) {
    for (int t = 0; t < ms; t += 50) {
      h.clock().advance(engine::milliseconds(50));
      h.loop().turn(0);
    }
  }
  Vec2 player() { return machine().state().position; }
  // Whether a placed threat is still on the field (a removed one is gone, not to be touched).
  bool onField(const engine::world::Component* threat) {
    const auto& placed = game->provider()->children();
    return std::any_of(placed.begin(), placed.end(),
                       [&](const auto& c) { return c.get() == threat && !c->isRemoving(); });
  }
  Vec2 cameraCentre() { return toVec2(game->camera().centre()); }

  template <class T>
  std::vector<T*> all() {
    std::vector<T*> found;
    for (const auto& c : spawner().children()) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isRemoving()) found.push_back(t);
    }
    return found;
  }
  long effects(const std::string& asset) {
    return std::count_if(music.effects.begin(), music.effects.end(),
                         [&](const std::string& e) { return e.rfind(asset, 0) == 0; });
  }
};

TEST_F(ThreatField, EachDifficultyBringsThreatsAtItsOwnPaceAndNoneWhilePaused) {
  // Windows short enough that no ghost has fallen out of view yet (each stays 3.9 s at
  // least); zombies stay while the player stands, swarms and blasts are heard.
  struct Case {
    Difficulty difficulty;
    int ms;
    int zombies, ghosts, swarms;
  };
  const Case cases[] = {
      {Difficulty::simple, 5500, 1, 2, 0},
      {Difficulty::real, 4750, 2, 4, 1},
      {Difficulty::tough, 4250, 4, 8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toString(c.difficulty));
    music.effects.clear();
    open(c.difficulty);
    ASSERT_EQ(spawner().difficulty(), c.difficulty);
    ThreatPace pace = threatPace(c.difficulty);
    EXPECT_GE(spawner().explosionPeriod(), pace.explosionLow);
    EXPECT_LT(spawner().explosionPeriod(), pace.explosionHigh);
    auto made = [&] {
      long explosions = effects(ExplosionComponent::soundAsset);
      for (auto* e : all<ExplosionComponent>()) explosions += e->hasBlasted() ? 0 : 1;
      return std::vector<long>{spawner().zombieCount(), long(all<ZombieComponent>().size()),
                               long(all<GhostComponent>().size()), effects(MosquitoGroupComponent::soundAsset),
                               explosions};
    };
    h.advance(c.ms);
    long explosions = long(c.ms / 1000.0 / spawner().explosionPeriod());
    EXPECT_EQ(made(), (std::vector<long>{c.zombies, c.zombies, c.ghosts, c.swarms, explosions}));
    EXPECT_EQ(long(all<MosquitoGroupComponent>().size()), c.swarms);

    game->pause();
    auto before = made();
    h.advance(6000);  // longer than every period
    EXPECT_EQ(made(), before);
    game->resume();
    h.advance(6000);
    EXPECT_GT(spawner().zombieCount(), before[0]);
  }
}

TEST_F(ThreatField, TheThreatsPicturesAreReadAsTheFieldOpensBeforeAnyThreatComes) {
  open(Difficulty::tough);
  ASSERT_TRUE(spawner().children().empty());
  for (const char* asset : {ZombieComponent::sheetAsset, GhostComponent::imageAsset, MosquitoComponent::sheetAsset,
                            ExplosionComponent::sheetAsset}) {
    SCOPED_TRACE(asset);
    auto picture = h.loop().images().load(asset, engine::Smoothing::nearest);
    ASSERT_TRUE(picture);
    // Held by the spawner, besides the images' own cache and this test.
    EXPECT_GE(picture.value().use_count(), 3);
  }
}

TEST_F(ThreatField, OnToughDaysFortyOneZombiesAtMostAndAnotherOnceOneFallsBehind) {
  open(Difficulty::tough);
  play(44'500);
  EXPECT_EQ(spawner().zombieCount(), 41);
  EXPECT_EQ(all<ZombieComponent>().size(), 41u);
  play(3000);  // three spawns over the cap make nothing lasting
  EXPECT_EQ(all<ZombieComponent>().size(), 41u);
  EXPECT_EQ(all<EmptyComponent>().size(), 0u);

  // One zombie is left far behind: it goes at its next check and makes room.
  ZombieComponent* straggler = all<ZombieComponent>().front();
  straggler->position = toPoint(cameraCentre() + Vec2{0, 0.8 * 720 + 200});
  frames(22);
  EXPECT_EQ(spawner().zombieCount(), 40);
  EXPECT_EQ(all<ZombieComponent>().size(), 40u);
  play(1000);
  EXPECT_EQ(spawner().zombieCount(), 41);
}

// The world's roster tells who is on the field by kind, as they come and as they go.
TEST_F(ThreatField, TheRosterListsWhatIsOnTheFieldAsItComesAndGoes) {
  open(Difficulty::tough);
  const FieldRoster& roster = game->roster();
  EXPECT_EQ(roster.player, &rosterMember<PlayerComponent>(*game));
  EXPECT_EQ(roster.portal, &rosterMember<PortalComponent>(*game));
  EXPECT_EQ(roster.spawner, &spawner());
  EXPECT_EQ(roster.trash.size(), std::size_t(OrvantaGame::trashCount));
  EXPECT_GE(roster.blocks.size(), std::size_t(OrvantaGame::fewestBlocks));
  play(6000);
  auto listed = [](const auto& list) { return std::vector(list.begin(), list.end()); };
  EXPECT_EQ(listed(roster.zombies), all<ZombieComponent>());
  EXPECT_EQ(listed(roster.ghosts), all<GhostComponent>());
  EXPECT_EQ(listed(roster.swarms), all<MosquitoGroupComponent>());
  EXPECT_EQ(listed(roster.explosions), all<ExplosionComponent>());
  EXPECT_GT(roster.zombies.size(), 3u);
  EXPECT_FALSE(roster.ghosts.empty());

  ZombieComponent* gone = all<ZombieComponent>().front();
  TrashComponent* picked = *roster.trash.begin();
  gone->removeFromParent();
  picked->removeFromParent();
  frame();
  EXPECT_EQ(std::count(roster.zombies.begin(), roster.zombies.end(), gone), 0);
  EXPECT_EQ(std::count(roster.trash.begin(), roster.trash.end(), picked), 0);
  EXPECT_EQ(roster.trash.size(), std::size_t(OrvantaGame::trashCount - 1));
}

TEST_F(ThreatField, AZombieReAimsEveryTenFramesFacingTheWayItWalks) {
  openQuiet();
  bool gone = false;
  auto& zombie = place(std::make_unique<ZombieComponent>(player() + Vec2{400, 0}, [&] { gone = true; }));
  frame();
  const double speed = 140 * 0.75;
  EXPECT_NEAR(zombie.velocity().x, -speed, 1e-9);
  EXPECT_TRUE(zombie.isFlipped());
  // Put it on the player's other side: it walks on the old way until its next aim.
  zombie.position = toPoint(player() + Vec2{-400, 0});
  int framesToTurn = 0;
  while (zombie.velocity().x < 0 && framesToTurn < 20) {
    frame();
    ++framesToTurn;
  }
  EXPECT_GE(framesToTurn, 1);
  EXPECT_LE(framesToTurn, 10);
  EXPECT_NEAR(zombie.velocity().x, speed, 1e-9);
  EXPECT_FALSE(zombie.isFlipped());
  // Ten frames on it aims again, not sooner.
  zombie.position = toPoint(player() + Vec2{400, 0});
  frames(9);
  EXPECT_GT(zombie.velocity().x, 0);
  frame();
  EXPECT_LT(zombie.velocity().x, 0);
  EXPECT_FALSE(gone);
}

TEST_F(ThreatField, AZombieGoesOnlyOnceMoreThanFourFifthsOfAScreenAway) {
  openQuiet();
  int gone = 0;
  // Still 0.8 screens below the camera after walking back for its 21 frames...
  auto& near = place(std::make_unique<ZombieComponent>(cameraCentre() + Vec2{0, 576 - 1}, [&] { ++gone; }));
  // ...and just past them, beyond on the left, where the walk back takes 37 units.
  auto& far = place(std::make_unique<ZombieComponent>(cameraCentre() + Vec2{-1024 - 40, 0}, [&] { ++gone; }));
  frames(21);
  EXPECT_EQ(gone, 0);  // the check waits for its 21st frame
  frames(1);
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(onField(&far));
  EXPECT_TRUE(onField(&near));
  frames(30);
  EXPECT_EQ(gone, 1);  // the callback once only
}

TEST_F(ThreatField, AZombieOnThePlayerBitesAbout600MsApartSoftenedByTheJacket) {
  for (bool jacket : {false, true}) {
    SCOPED_TRACE(jacket ? "with the Jacket" : "without");
    hurts.clear();
    music.effects.clear();
    openQuiet(Difficulty::real, jacket);
    auto& zombie = place(std::make_unique<ZombieComponent>(player(), nullptr));
    h.advance(3000);
    ASSERT_EQ(hurts.size(), 5u);
    for (std::size_t i = 0; i < hurts.size(); ++i) {
      EXPECT_NEAR(hurts[i].amount, jacket ? 0.007 : 0.01, 1e-9);
      if (i > 0) {
        EXPECT_GE(hurts[i].at - hurts[i - 1].at, 600 - 1e-6);
        EXPECT_LE(hurts[i].at - hurts[i - 1].at, 600 + 17);
      }
    }
    EXPECT_EQ(effects(ZombieComponent::soundAsset), 5);
    EXPECT_TRUE(zombie.isAttacking());
    // Recovery is real time: a bite just before a pause is over behind it.
    game->pause();
    h.advance(700);
    EXPECT_FALSE(zombie.isAttacking());
  }
}

TEST_F(ThreatField, AGhostRisesFallsBackAndHurtsAtMostOnceASecond) {
  openQuiet();
  // Thrown from the bottom edge: up for 2 s, 360 units high, then down and out of view.
  Vec2 start = cameraCentre() + Vec2{-600, 360};
  double placed = elapsedMs();
  auto& ghost = place(std::make_unique<GhostComponent>(GhostThrow{{0, -360}, start, 180}));
  double highest = start.y;
  double topAt = 0;
  while (elapsedMs() - placed < 10'000) {
    frame();
    if (!onField(&ghost)) break;
    if (ghost.position.y < highest) {
      highest = ghost.position.y;
      topAt = elapsedMs();
    }
  }
  double goneAfter = elapsedMs() - placed;
  EXPECT_NEAR(highest, start.y - 360, 5);  // frame by frame the top falls a little short
  EXPECT_NEAR(topAt - placed, 2000, 40);
  // Out below 2/3 of the screen under the centre (120 below its start) after 4.31 s, seen
  // within 11 frames.
  EXPECT_GE(goneAfter, 4309);
  EXPECT_LE(goneAfter, 4309 + 11 * 17 + 20);

  // A ghost hanging on the player.
  hurts.clear();
  auto& hanging = place(std::make_unique<GhostComponent>(GhostThrow{{0, 0}, player() - Vec2{48, 48}, 0}));
  h.advance(2500);
  ASSERT_EQ(hurts.size(), 3u);
  EXPECT_NEAR(hurts[1].at - hurts[0].at, 1000, 17);
  EXPECT_NEAR(hurts[2].at - hurts[1].at, 1000, 17);
  EXPECT_TRUE(hanging.isCoolingDown());
}

TEST_F(ThreatField, AMosquitoStingsOnceAndThenPassesThroughHarmlessly) {
  openQuiet();
  // Two mosquitoes flying straight right through the player; a third far above him.
  Vec2 start = player() + Vec2{-400, -24};
  auto& swarm = place(std::make_unique<MosquitoGroupComponent>(
      SwarmFlight{start, {300, 0}}, std::vector<Vec2>{{0, 0}, {60, 0}, {0, -600}}));
  EXPECT_EQ(swarm.angle, 0);
  h.advance(3000);
  ASSERT_EQ(hurts.size(), 2u);
  for (const Hurt& hurt : hurts) EXPECT_NEAR(hurt.amount, 0.01, 1e-9);
  std::vector<bool> stung;
  for (const auto& c : swarm.children()) {
    if (auto* m = dynamic_cast<MosquitoComponent*>(c.get())) stung.push_back(m->hasStung());
  }
  EXPECT_EQ(stung, (std::vector<bool>{true, true, false}));
  // It flew 300 x 0.75 units a second.
  EXPECT_GT(swarm.position.x, start.x + 600);
  EXPECT_EQ(effects(MosquitoGroupComponent::soundAsset), 1);
}

TEST_F(ThreatField, AnExplosionWarnsForTwoSecondsBlastsOnceAndGoesAt2550Ms) {
  openQuiet();
  double start = elapsedMs();
  auto& explosion = place(std::make_unique<ExplosionComponent>(player(), 60));
  auto opacity = [&] { return int(explosion.warningDisc()->color.a); };
  EXPECT_EQ(opacity(), 0);
  h.advance(210);
  EXPECT_EQ(opacity(), 10);  // 0.04
  h.advance(800);
  EXPECT_EQ(opacity(), 51);  // 0.2 after five steps
  h.advance(980);            // 1990 ms
  EXPECT_EQ(opacity(), 92);  // 0.36
  EXPECT_TRUE(hurts.empty());
  EXPECT_FALSE(explosion.hasBlasted());
  h.advance(20);
  EXPECT_TRUE(explosion.hasBlasted());
  EXPECT_EQ(explosion.warningDisc(), nullptr);
  EXPECT_EQ(effects(ExplosionComponent::soundAsset), 1);
  h.advance(520);  // 2530 ms: still there, and it has hurt once
  EXPECT_FALSE(explosion.isRemoving());
  ASSERT_EQ(hurts.size(), 1u);
  EXPECT_NEAR(hurts[0].amount, 0.05, 1e-9);
  EXPECT_GE(hurts[0].at - start, 2000);
  h.advance(40);
  EXPECT_FALSE(onField(&explosion));
  EXPECT_EQ(hurts.size(), 1u);
}

TEST_F(ThreatField, AnExplosionPausedJustBeforeItsBlastGoesOffOnScheduleAndHurtsNobody) {
  openQuiet();
  auto& explosion = place(std::make_unique<ExplosionComponent>(player(), 60));
  h.advance(1900);
  game->pause();
  h.advance(200);
  EXPECT_TRUE(explosion.hasBlasted());
  EXPECT_EQ(effects(ExplosionComponent::soundAsset), 1);
  h.advance(500);
  EXPECT_FALSE(onField(&explosion));
  EXPECT_TRUE(hurts.empty());
  game->resume();
  h.advance(100);
  EXPECT_TRUE(hurts.empty());
}

TEST_F(ThreatField, AToughFieldFullOfThreatsAsThePlayerSeesIt) {
  open(Difficulty::tough);
  // He walks up the mountain with the threats after him, then stands among them.
  machine().add(GameEvent::move({0, -1}));
  play(9000);
  machine().add(GameEvent::move({0, 0}));
  play(9000);
  h.advance(100);
  auto result = engine::testing::compareWithGolden(h.screenshot(), std::string(FIELD_GOLDEN_DIR) + "/threats_tough.png");
  EXPECT_TRUE(result.matches) << result.message;
}

}  // namespace
}  // namespace orvanta
