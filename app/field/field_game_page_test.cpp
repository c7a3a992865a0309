#include "field/field_game_page.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/testing/harness.h"
#include "field/player_component.h"
#include "field/testing/recording_music.h"

namespace orvanta {
namespace {

PlayerComponent& playerOf(OrvantaGame& game) {
  for (const auto& c : game.provider()->children()) {
    if (auto* p = dynamic_cast<PlayerComponent*>(c.get())) return *p;
  }
  throw std::logic_error("no player");
}

struct FieldDay : ::testing::Test {
  RecordingMusic music;  // outlives the field, which stops it as it goes
  engine::testing::Harness h{{.width = 1280, .height = 720}};

  FieldGamePage& open(GameContent record = GameContent::newGame("Ann")) {
    return h.show<FieldGamePage>(std::move(record), music);
  }
};

TEST_F(FieldDay, WalkingUpWithTheKeyboardForTwoSeconds) {
  FieldGamePage& page = open();
  OrvantaGame& game = page.game();
  PlayerComponent& player = playerOf(game);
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

TEST_F(FieldDay, TheTutorialIsOpenedUntilTheFieldHintWasShown) {
  EXPECT_EQ(open().game().overlays(), (std::vector<std::string>{"HealthBar", "Tutorial"}));
  GameContent seen = GameContent::newGame("Bo");
  seen.hintShown.set(GameStage::field, true);
  EXPECT_EQ(open(seen).game().overlays(), (std::vector<std::string>{"HealthBar"}));
}

}  // namespace
}  // namespace orvanta
