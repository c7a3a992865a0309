// A renderer that loses its textures in the middle of a field day, as Direct3D does on
// Windows: the picture after the next frame is the one before, and the day goes on.
//
// The textures the game makes are recorded by standing in for SDL's functions that make
// and destroy them (this program's own definitions come before the library's). A lost
// device is then played by spoiling what each texture holds, in magenta, and posting the
// event SDL posts: a texture the game did not make again shows.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/testing/recording_slots.h"
#include "engine/testing/harness.h"
#include "field/field_random.h"
#include "field/testing/recording_music.h"
#include "screens/field/field_game_page.h"

namespace {

std::set<SDL_Texture*>& liveTextures() {
  static std::set<SDL_Texture*> textures;
  return textures;
}

template <class Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

SDL_Texture* recorded(SDL_Texture* texture) {
  if (texture) liveTextures().insert(texture);
  return texture;
}

}  // namespace

extern "C" {

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
  static auto make = next<decltype(&SDL_CreateTexture)>("SDL_CreateTexture");
  return recorded(make(renderer, format, access, w, h));
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  static auto make = next<decltype(&SDL_CreateTextureFromSurface)>("SDL_CreateTextureFromSurface");
  return recorded(make(renderer, surface));
}

void SDL_DestroyTexture(SDL_Texture* texture) {
  static auto destroy = next<decltype(&SDL_DestroyTexture)>("SDL_DestroyTexture");
  liveTextures().erase(texture);
  destroy(texture);
}

}  // extern "C"

namespace orvanta {
namespace {

constexpr std::uint32_t kSpoilt = 0xFFFF00FF;  // the same in every 32-bit order of channels

// Counts the spoilt textures: every one, or only those drawn into (what Direct3D 9 loses).
int spoil(SDL_Renderer* renderer, bool onlyTargets) {
  int spoilt = 0;
  for (SDL_Texture* texture : liveTextures()) {
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, &access, &w, &h) != 0) continue;
    if (access == SDL_TEXTUREACCESS_TARGET) {
      SDL_Texture* was = SDL_GetRenderTarget(renderer);
      SDL_SetRenderTarget(renderer, texture);
      SDL_SetRenderDrawColor(renderer, 0xFF, 0x00, 0xFF, 0xFF);
      SDL_RenderClear(renderer);
      SDL_SetRenderTarget(renderer, was);
    } else if (onlyTargets) {
      continue;
    } else {
      std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h), kSpoilt);
      SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    }
    ++spoilt;
  }
  return spoilt;
}

void post(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

int spoiltPixels(const engine::testing::Picture& picture) {
  int n = 0;
  for (std::uint32_t pixel : picture.argb) n += (pixel | 0xFF000000u) == kSpoilt;
  return n;
}

// The share of pixels further apart than a shade in some channel.
double differing(const engine::testing::Picture& a, const engine::testing::Picture& b) {
  if (a.width != b.width || a.height != b.height) return 1;
  int n = 0;
  for (std::size_t i = 0; i < a.argb.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      int da = int((a.argb[i] >> shift) & 0xFF) - int((b.argb[i] >> shift) & 0xFF);
      if (da > 8 || da < -8) {
        ++n;
        break;
      }
    }
  }
  return double(n) / double(a.argb.size());
}

struct LostRenderer : ::testing::Test {
  FixedDaySeed seed{11};
  RecordingMusic music;
  RecordingSlots slots;
  GlobalMachine global{slots};
  engine::testing::Harness h{{.width = 1280, .height = 720}};
  FieldGamePage* page = nullptr;

  // A day walked up for a while, then paused: the ground, the player and the threats
  // under the veil's texts, standing still while the renderer fails.
  void SetUp() override {
    GameContent record = GameContent::newGame("Ann");
    record.hintShown.set(GameStage::field, true);
    page = &h.show<FieldGamePage>(global, std::move(record), music);
    h.keyDown(SDLK_UP);
    h.advance(1500);
    h.keyUp(SDLK_UP);
    h.press(SDLK_ESCAPE);
    h.advance(500);
    ASSERT_TRUE(h.shows("Paused"));
  }
  SDL_Renderer* renderer() { return h.loop().window().renderer(); }
  // Walks on after the veil: the world moves and is drawn.
  void goOn() {
    Vec2 before = page->gameMachine().state().position;
    h.press(SDLK_ESCAPE);
    h.keyDown(SDLK_LEFT);
    h.advance(400);
    h.keyUp(SDLK_LEFT);
    EXPECT_LT(page->gameMachine().state().position.x, before.x);
    EXPECT_EQ(spoiltPixels(h.screenshot()), 0);
  }
};

TEST_F(LostRenderer, EveryTextureIsMadeAgainAfterTheDeviceIsReset) {
  engine::testing::Picture before = h.screenshot();
  ASSERT_EQ(spoiltPixels(before), 0);
  testing::internal::CaptureStdout();
  ASSERT_GT(spoil(renderer(), false), 20) << "images, text and the ground's chunks";
  post(SDL_RENDER_DEVICE_RESET);
  engine::testing::Picture after = h.screenshot();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "one reset is no failure";
  EXPECT_EQ(spoiltPixels(after), 0);
  EXPECT_LT(differing(before, after), 0.001);
  goOn();
}

TEST_F(LostRenderer, PicturesDrawnIntoArePaintedAgainAfterEachTargetsReset) {
  engine::testing::Picture before = h.screenshot();
  testing::internal::CaptureStdout();
  // Direct3D 9 resets them on every resize of the window: that is no failure.
  for (int i = 0; i < 4; ++i) {
    ASSERT_GT(spoil(renderer(), true), 0) << "the ground's chunks";
    post(SDL_RENDER_TARGETS_RESET);
    engine::testing::Picture after = h.screenshot();
    EXPECT_EQ(spoiltPixels(after), 0) << i;
    EXPECT_LT(differing(before, after), 0.001) << i;
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(LostRenderer, ARendererResetAgainAndAgainGivesWayToTheCpusForGood) {
  engine::testing::Picture before = h.screenshot();
  testing::internal::CaptureStdout();
  for (int i = 0; i < 4; ++i) {
    spoil(renderer(), false);
    post(SDL_RENDER_DEVICE_RESET);
    engine::testing::Picture after = h.screenshot();
    EXPECT_EQ(spoiltPixels(after), 0) << i;
    EXPECT_LT(differing(before, after), 0.001) << i;
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "orvanta: drawing with the CPU (software) from now on: the renderer was reset 3 times within a minute\n")
      << "said once, at the third reset";
  goOn();
}

TEST_F(LostRenderer, ARendererThatFailsIsReplacedByTheCpusAndTheDayGoesOn) {
  engine::testing::Picture before = h.screenshot();
  const std::set<SDL_Texture*> old = liveTextures();
  testing::internal::CaptureStdout();
  h.loop().window().useSoftwareRenderer("a test made it fail");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "orvanta: drawing with the CPU (software) from now on: a test made it fail\n");
  for (SDL_Texture* texture : old) {
    EXPECT_FALSE(liveTextures().contains(texture)) << "left to the renderer that went";
  }
  engine::testing::Picture after = h.screenshot();
  EXPECT_EQ(spoiltPixels(after), 0);
  EXPECT_LT(differing(before, after), 0.001);
  EXPECT_FALSE(h.loop().window().vsync());
  goOn();
}

}  // namespace
}  // namespace orvanta
