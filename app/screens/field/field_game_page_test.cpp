#include "screens/field/field_game_page.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/testing/recording_slots.h"
#include "engine/testing/harness.h"
#include "field/field_random.h"
#include "field/player_component.h"
#include "field/spawn_enemy_component.h"
#include "field/testing/recording_music.h"
#include "field/testing/roster_member.h"
#include "field/tile_generation_component.h"

namespace orvanta {
namespace {

struct FieldDay : ::testing::Test {
  // A day with no trash on the player's way up: a picked piece would slow him down.
  FixedDaySeed seed{11};
  RecordingMusic music;  // outlives the field, which stops it as it goes
  RecordingSlots slots;
  GlobalMachine global{slots};
  engine::testing::Harness h{{.width = 1280, .height = 720}};

  // A player who has seen the tutorial, so that nothing holds the world.
  static GameContent seasoned() {
    GameContent record = GameContent::newGame("Ann");
    record.hintShown.set(GameStage::field, true);
    return record;
  }
  FieldGamePage& open(GameContent record = seasoned()) {
    return h.show<FieldGamePage>(global, std::move(record), music);
  }
};

TEST_F(FieldDay, WalkingUpWithTheKeyboardForTwoSeconds) {
  FieldGamePage& page = open();
  OrvantaGame& game = page.game();
  PlayerComponent& player = rosterMember<PlayerComponent>(game);
  double r = 0.75;  // 720 / 960
  h.advance(20);
  // Tiles of 90: he starts at (1575, 2900), and the camera stops 360 above the bottom.
  EXPECT_EQ(game.camera().centre(), (engine::Point{1575, 2790}));

  h.keyDown(SDLK_UP);
  h.advance(2000);
  Vec2 at = page.gameMachine().state().position;
  EXPECT_DOUBLE_EQ(at.x, 1575);
  // 260 units a second with an empty bag, scaled by the ratio; within a frame's step.
  EXPECT_NEAR(at.y, 2900 - 2 * 260 * r, 260 * r / 60 + 1e-6);
  EXPECT_EQ(player.animation()->row, 1);  // walking away from the viewer
  EXPECT_GT(player.animation()->frames, 1);
  EXPECT_EQ(game.camera().centre(), (engine::Point{1575, float(at.y)}));

  h.keyUp(SDLK_UP);
  h.advance(100);
  EXPECT_EQ(page.gameMachine().state().position, at);
  EXPECT_EQ(player.animation()->row, 1);
  EXPECT_EQ(player.animation()->frames, 1);  // standing, still facing away

  h.keyDown(SDLK_RIGHT);
  h.advance(500);
  EXPECT_GT(page.gameMachine().state().position.x, 1575 + 90);
  EXPECT_EQ(player.animation()->row, 2);
  EXPECT_TRUE(player.flipX);  // the sheet faces left
}

TEST_F(FieldDay, TheTerrainCoversTheWholeScreen) {
  h.loop().setBackground(engine::Color::rgb(0xFF00FF));
  open();
  h.advance(100);
  engine::testing::Picture shot = h.screenshot();
  ASSERT_EQ(shot.width, 1280);
  int uncovered = 0;
  for (int y = 0; y < shot.height; ++y) {
    // The ground's picture is black where it has no tile.
    for (int x = 0; x < shot.width; ++x) {
      engine::Color c = shot.at(x, y);
      uncovered += c == engine::Color::rgb(0xFF00FF) || c == engine::colors::black;
    }
  }
  EXPECT_EQ(uncovered, 0);
  // Kept for a look: the field at the start of a day.
  shot.savePng(std::filesystem::path(::testing::TempDir()) / "field_1280x720.png");
}

// A restless player: a walk round the field's four edges, then arrows pressed and released
// at random and drags in every direction. Whatever he does, he stays on the field, the
// camera keeps to it, and ground lies under every part of the screen.
TEST_F(FieldDay, ARestlessWalkStaysOnTheFieldWithGroundUnderTheWholeScreen) {
  FieldGamePage& page = open();
  OrvantaGame& game = page.game();
  // The walk is about the ground: no threats come to cut it short.
  rosterMember<SpawnEnemyComponent>(game).removeFromParent();
  auto& terrain = rosterMember<TileGenerationComponent>(game);
  const double t = game.tileSize(), side = 35 * t;
  Vec2 lowest{side, side}, highest{0, 0};
  auto check = [&](int ms) {
    h.advance(ms);
    Vec2 at = page.gameMachine().state().position;
    lowest = {std::min(lowest.x, at.x), std::min(lowest.y, at.y)};
    highest = {std::max(highest.x, at.x), std::max(highest.y, at.y)};
    ASSERT_TRUE(at.x >= 0 && at.x <= side && at.y >= 0 && at.y <= side) << at.x << ", " << at.y;
    engine::Point c = game.camera().centre();
    ASSERT_TRUE(c.x >= 640 && c.x <= side - 640 && c.y >= 360 && c.y <= side - 360) << c.x << ", " << c.y;
    for (int y = int((c.y - 360) / t); y <= int((c.y + 359) / t); ++y) {
      for (int x = int((c.x - 640) / t); x <= int((c.x + 639) / t); ++x) {
        ASSERT_NE(terrain.liveTile({x, y}), nullptr) << "no ground at cell " << x << ", " << y;
      }
    }
  };

  // Round the edges: 20 s a side is more than a crossing takes (3150 at 195 a second).
  for (SDL_Keycode key : {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT}) {
    h.keyDown(key);
    for (int i = 0; i < 40; ++i) ASSERT_NO_FATAL_FAILURE(check(500));
    h.keyUp(key);
  }
  EXPECT_EQ(lowest, (Vec2{0, 0}));
  EXPECT_EQ(highest, (Vec2{side, side}));

  const SDL_Keycode arrows[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
  std::mt19937 random(2024);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int step = 0; step < 150; ++step) {
    SCOPED_TRACE("random step " + std::to_string(step));
    SDL_Keycode key = arrows[pick(4)];
    switch (pick(3)) {
      case 0: h.keyDown(key); break;
      case 1: h.keyUp(key); break;
      default: {
        engine::Point from{float(pick(1280)), float(pick(720))};
        h.pointerDown(from);
        h.pointerMove({from.x + float(pick(601) - 300), from.y + float(pick(601) - 300)});
        ASSERT_NO_FATAL_FAILURE(check(50 + pick(600)));
        h.pointerUp(from);
      }
    }
    ASSERT_NO_FATAL_FAILURE(check(50 + pick(800)));
  }
}

TEST_F(FieldDay, TheTutorialIsOpenedUntilTheFieldHintWasShown) {
  EXPECT_EQ(open(GameContent::newGame("Bo")).game().overlays(), (std::vector<std::string>{"HealthBar", "Tutorial"}));
  FieldGamePage& page = open();
  h.advance(1000);
  EXPECT_EQ(page.game().overlays(), (std::vector<std::string>{"HealthBar"}));
  EXPECT_FALSE(page.game().paused());  // nothing holds the world
}

}  // namespace
}  // namespace orvanta
