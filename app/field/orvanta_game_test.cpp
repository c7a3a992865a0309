#include "field/orvanta_game.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/testing/harness.h"
#include "engine/world/particles.h"
#include "field/control_component.h"
#include "field/dead_listener.h"
#include "field/player_component.h"
#include "field/portal_component.h"
#include "field/spawn_enemy_component.h"
#include "field/testing/field_day_fixture.h"
#include "field/testing/field_test_page.h"
#include "field/testing/recording_music.h"
#include "field/testing/roster_member.h"
#include "field/tile_generation_component.h"

namespace orvanta {
namespace {

class Elsewhere final : public engine::ui::Screen {
 public:
  engine::ui::ViewPtr build() override { return engine::ui::empty(); }
};

struct FieldWorld : ::testing::Test {
  RecordingMusic music;  // outlives the field, which stops it as it goes
  engine::testing::Harness h{{.width = 1280, .height = 720}};
  FieldTestPage* page = nullptr;
  OrvantaGame* game = nullptr;

  void SetUp() override {
    page = &h.show<FieldTestPage>(GameContent::newGame("Ann"), music);
    game = &page->game();
  }
};

TEST_F(FieldWorld, TheMusicLoopsWhileTheFieldIsUpAndStopsWithIt) {
  EXPECT_EQ(music.calls, (std::vector<std::string>{"play assets/audio/traversing.mp3 at 0.300000"}));
  EXPECT_EQ(game->tileSize(), 90);
  EXPECT_THROW(game->getTileSize(), std::logic_error);
  h.show<Elsewhere>();
  EXPECT_EQ(music.calls.back(), "stop");
  EXPECT_EQ(music.calls.size(), 2u);
}

TEST_F(FieldWorld, LiveTilesAreExactlyTheMappedCellsAroundTheCamera) {
  auto& terrain = rosterMember<TileGenerationComponent>(*game);
  auto check = [&] {
    ASSERT_TRUE(terrain.boundary());
    TileRange range = *terrain.boundary();
    EXPECT_EQ(range, tileRangeAround(toVec2(game->camera().centre()), {1280, 720}, 90));
    std::size_t expected = 0;
    for (int y = range.top; y < range.bottom; ++y) {
      for (int x = range.left; x < range.right; ++x) {
        if (!TerrainMap::inside({x, y})) continue;
        ++expected;
        TileComponent* tile = terrain.liveTile({x, y});
        ASSERT_NE(tile, nullptr) << x << "," << y;
        EXPECT_EQ(tile->position, (engine::Point{float(x) * 90, float(y) * 90}));
        EXPECT_EQ((Tile{tile->tileType, tile->tileRotation}), terrain.tiles().find({x, y}));
      }
    }
    EXPECT_EQ(terrain.liveCount(), expected);
    EXPECT_EQ(terrain.children().size(), expected);
  };
  h.advance(50);
  check();
  // Walking right by more than a tile and back.
  page->gameMachine().add(GameEvent::move({1, 0}));
  h.advance(600);
  check();
  page->gameMachine().add(GameEvent::move({-1, 0}));
  h.advance(600);
  check();
}

// Walking paints no frame's worth of ground at once: the chunks around the screen are
// painted ahead, one a frame, and those far away are let go, their pictures painted again
// for the chunks coming in rather than made afresh.
TEST_F(FieldWorld, TheGroundIsPaintedAheadOneChunkAFrameAndKeptNearTheScreen) {
  auto& terrain = rosterMember<TileGenerationComponent>(*game);
  h.advance(50);
  ASSERT_NE(terrain.ground(), nullptr);
  const int onFirstFrames = terrain.ground()->paints();
  EXPECT_GT(onFirstFrames, 0);
  h.advance(1000);  // time enough to paint every chunk near the screen
  int painted = terrain.ground()->paints();
  EXPECT_GT(terrain.ground()->kept(), 0);
  // Around a 1280 x 720 screen of 90-pixel tiles: the chunks under the screen and its
  // margin, and one more ring of them.
  EXPECT_LE(terrain.ground()->kept(), 8 * 6);
  for (GameEvent walk : {GameEvent::move({1, 0}), GameEvent::move({0, 1}), GameEvent::move({-1, 0})}) {
    page->gameMachine().add(walk);
    for (int step = 0; step < 90; ++step) {
      // A step of the clock may hold more than one frame (a timer falling due draws one).
      std::uint64_t frames = h.loop().framesDrawn();
      h.advance(17);
      EXPECT_LE(terrain.ground()->paints() - painted, int(h.loop().framesDrawn() - frames))
          << "more than one chunk painted in a frame";
      painted = terrain.ground()->paints();
      EXPECT_LE(terrain.ground()->kept(), 8 * 6);
      ASSERT_LE(terrain.ground()->pictures(), 8 * 6) << "a chunk coming in made a new picture, none being spare";
    }
  }
  EXPECT_GT(painted, onFirstFrames) << "walking painted nothing ahead";
  EXPECT_GT(painted, terrain.ground()->pictures()) << "no picture was painted again";
}

// The day's tutorial pauses the field the moment it opens: on a slow machine before any
// world time has passed. The ground shows behind it all the same.
TEST_F(FieldWorld, TheFirstGroundShowsBehindADialogThatPausesTheFieldAtOnce) {
  auto& terrain = rosterMember<TileGenerationComponent>(*game);
  game->pause();
  h.advance(50);
  ASSERT_TRUE(terrain.boundary());
  EXPECT_GT(terrain.ground()->paints(), 0);
}

TEST_F(FieldWorld, TheDragControlWalksByDirectionOnly) {
  auto& control = rosterMember<ControlComponent>(*game);
  const GameMachine& machine = page->gameMachine();
  h.advance(20);
  h.pointerDown({640, 360});
  EXPECT_TRUE(control.circlesShown());
  h.pointerMove({650, 330});
  EXPECT_EQ(machine.state().speed, (Vec2{10, -30}.unit()));
  // Far past the ring (196 x 0.75): the circles go, and every such update stops the
  // player before walking him on.
  std::vector<Vec2> speeds;
  auto sub = page->gameMachine().subscribe([&](const GameState& s) {
    if (speeds.empty() || speeds.back() != s.speed) speeds.push_back(s.speed);
  });
  h.pointerMove({640, 600});
  EXPECT_FALSE(control.circlesShown());
  h.pointerMove({641, 600});
  EXPECT_EQ(speeds.front(), (Vec2{0, 0}));
  EXPECT_EQ(std::count(speeds.begin(), speeds.end(), Vec2{0, 0}), 2);
  EXPECT_EQ(machine.state().speed, (Vec2{1, 240}.unit()));
  h.pointerUp({640, 600});
  EXPECT_EQ(machine.state().speed, (Vec2{0, 0}));
}

TEST_F(FieldWorld, ADragStartedAtTheEdgeHeWalksTowardsHasItsRingUnderThePointer) {
  auto& control = rosterMember<ControlComponent>(*game);
  page->gameMachine().add(GameEvent::move({1, 0}));
  h.advance(300);
  const engine::Point before = game->camera().centre();
  h.advance(50);
  ASSERT_GT(game->camera().centre().x, before.x) << "the camera walks with him";

  const engine::Point edge{1279, 360};
  h.pointerDown(edge);
  ASSERT_TRUE(control.circlesShown()) << "a drag at the edge he walks towards was missed";
  const engine::Point ring = control.innerCircle()->absoluteCenter();
  const engine::Point pointer = game->toWorld(edge);
  EXPECT_NEAR(ring.x, pointer.x, 0.01);
  EXPECT_NEAR(ring.y, pointer.y, 0.01);
  h.pointerUp(edge);
}

TEST_F(FieldWorld, AHurtPlayerFlashesRedAndSpraysDrops) {
  auto& player = rosterMember<PlayerComponent>(*game);
  h.advance(20);
  page->gameMachine().add(GameEvent::damage(0.1));
  EXPECT_TRUE(player.tint.has_value());
  auto bursts = std::count_if(player.children().begin(), player.children().end(), [](const auto& c) {
    auto* burst = dynamic_cast<engine::world::ParticleBurst*>(c.get());
    return burst && burst->particles().size() == 20;
  });
  EXPECT_EQ(bursts, 1);
  h.advance(250);
  EXPECT_FALSE(player.tint.has_value());
  EXPECT_EQ(player.children().size(), 1u);  // only the hitbox is left
}

struct Roster : FieldDayTest {};

TEST_F(Roster, EveryDayHasOnePortalThreeOrFourBlocksAndFortyPiecesOfTrashOnTheField) {
  std::set<std::size_t> blockCounts;
  for (std::uint32_t day = 1; day <= 8; ++day) {
    FixedDaySeed thisDay(day);
    open();
    const double side = 35 * game->tileSize();
    auto onField = [side](Vec2 p) { return p.x >= 0 && p.x < side && p.y >= 0 && p.y < side; };
    EXPECT_EQ(members<PortalComponent>().size(), 1u);
    EXPECT_EQ(members<DeadListener>().size(), 1u);
    EXPECT_EQ(members<IndicatorManager>().size(), 1u);
    EXPECT_EQ(members<ControlComponent>().size(), 1u);
    EXPECT_EQ(members<TrashComponent>().size(), 40u);
    for (auto* trash : members<TrashComponent>()) EXPECT_TRUE(onField(trash->spawnPosition()));
    auto blocks = members<BuildingBlockComponent>();
    blockCounts.insert(blocks.size());
    // The arrows look at the portal first, then at the blocks.
    std::vector<const Indicatable*> targets{&rosterMember<PortalComponent>(*game)};
    for (auto* block : blocks) {
      EXPECT_TRUE(onField(block->spawnPosition()));
      EXPECT_GE(block->blockIndex(), 0);
      EXPECT_LT(block->blockIndex(), 7);
      targets.push_back(block);
    }
    EXPECT_EQ(indicators().targets(), targets);
  }
  EXPECT_EQ(blockCounts, (std::set<std::size_t>{3, 4}));
}

TEST_F(Roster, ComesInTheOrderTheFieldIsLaidOut) {
  open();
  const std::vector<std::string> loadingOrder{"player", "terrain", "spawner", "drag control", "death listener",
                                              "portal", "arrows",  "block",   "trash"};
  auto kindOf = [](const engine::world::Component* c) -> std::string {
    if (dynamic_cast<const PlayerComponent*>(c)) return "player";
    if (dynamic_cast<const TileGenerationComponent*>(c)) return "terrain";
    if (dynamic_cast<const SpawnEnemyComponent*>(c)) return "spawner";
    if (dynamic_cast<const ControlComponent*>(c)) return "drag control";
    if (dynamic_cast<const DeadListener*>(c)) return "death listener";
    if (dynamic_cast<const PortalComponent*>(c)) return "portal";
    if (dynamic_cast<const IndicatorManager*>(c)) return "arrows";
    if (dynamic_cast<const BuildingBlockComponent*>(c)) return "block";
    if (dynamic_cast<const TrashComponent*>(c)) return "trash";
    return "something else";
  };
  auto rank = [&](const engine::world::Component* c) {
    return std::find(loadingOrder.begin(), loadingOrder.end(), kindOf(c)) - loadingOrder.begin();
  };
  // The world draws siblings by priority and keeps the order they were added in among
  // equal priorities (the spawner, the death listener, the portal, the arrows and the
  // trash share one): there the roster's order shows.
  std::vector<const engine::world::Component*> members;
  for (const auto& c : game->provider()->children()) members.push_back(c.get());
  auto expected = members;
  std::stable_sort(expected.begin(), expected.end(), [&](auto* a, auto* b) {
    return std::pair(a->priority, rank(a)) < std::pair(b->priority, rank(b));
  });
  auto kinds = [&](const std::vector<const engine::world::Component*>& list) {
    std::vector<std::string> out;
    for (auto* c : list) {
      if (out.empty() || out.back() != kindOf(c)) out.push_back(kindOf(c));  // a run of blocks or trash once
    }
    return out;
  };
  EXPECT_EQ(kinds(members), kinds(expected));
  for (auto* c : members) EXPECT_NE(kindOf(c), "something else");
}

}  // namespace
}  // namespace orvanta
