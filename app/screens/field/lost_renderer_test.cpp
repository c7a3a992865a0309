// A renderer that loses its textures in the middle of a field day, as Direct3D does on
// Windows, or stops drawing altogether: the picture after the next frame is the one
// before, and the day goes on.
//
// The textures the game makes are recorded by standing in for SDL's functions that make
// and destroy them (this program's own definitions come before the library's). A lost
// device is then played by spoiling what each texture holds, in magenta, and posting the
// event SDL posts: a texture the game did not make again shows. A renderer that stops
// drawing without a word is played by standing in for its drawing too: it makes no
// texture and draws nothing, and says so only through SDL's error.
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

// The renderer that has stopped drawing, if any.
SDL_Renderer* stopped = nullptr;
// Textures wider or taller than this cannot be made, as on a GPU with a small limit.
int largestSide = 1 << 30;
int refused = 0;  // textures refused for their size

// Whether `renderer` fails the call, as a renderer that has stopped drawing does.
bool fails(SDL_Renderer* renderer) {
  if (!renderer || renderer != stopped) return false;
  SDL_SetError("the device is gone");
  return true;
}

// Whether a texture of this size cannot be made, as SDL says when it is too large.
bool tooLarge(int w, int h) {
  if (w <= largestSide && h <= largestSide) return false;
  ++refused;
  SDL_SetError("Texture dimensions are limited to %dx%d", largestSide, largestSide);
  return true;
}

// A GPU renderer at start: made as the CPU's (the tests' display has no GPU), but its
// read-back gives black whatever was drawn.
SDL_Renderer* blindGpu = nullptr;

}  // namespace

extern "C" {

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
  static auto make = next<decltype(&SDL_CreateTexture)>("SDL_CreateTexture");
  if (fails(renderer) || tooLarge(w, h)) return nullptr;
  return recorded(make(renderer, format, access, w, h));
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  static auto make = next<decltype(&SDL_CreateTextureFromSurface)>("SDL_CreateTextureFromSurface");
  if (fails(renderer) || tooLarge(surface->w, surface->h)) return nullptr;
  return recorded(make(renderer, surface));
}

int SDL_RenderClear(SDL_Renderer* renderer) {
  static auto draw = next<decltype(&SDL_RenderClear)>("SDL_RenderClear");
  return fails(renderer) ? -1 : draw(renderer);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to) {
  static auto draw = next<decltype(&SDL_RenderCopy)>("SDL_RenderCopy");
  return fails(renderer) ? -1 : draw(renderer, texture, from, to);
}

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect* to,
                      double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
  static auto draw = next<decltype(&SDL_RenderCopyExF)>("SDL_RenderCopyExF");
  return fails(renderer) ? -1 : draw(renderer, texture, from, to, angle, centre, flip);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                       const int* indices, int indexCount) {
  static auto draw = next<decltype(&SDL_RenderGeometry)>("SDL_RenderGeometry");
  return fails(renderer) ? -1 : draw(renderer, texture, vertices, count, indices, indexCount);
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
  static auto draw = next<decltype(&SDL_RenderFillRectF)>("SDL_RenderFillRectF");
  return fails(renderer) ? -1 : draw(renderer, rect);
}

int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
  static auto aim = next<decltype(&SDL_SetRenderTarget)>("SDL_SetRenderTarget");
  return fails(renderer) ? -1 : aim(renderer, texture);
}

int SDL_RenderFlush(SDL_Renderer* renderer) {
  static auto flush = next<decltype(&SDL_RenderFlush)>("SDL_RenderFlush");
  return fails(renderer) ? -1 : flush(renderer);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto present = next<decltype(&SDL_RenderPresent)>("SDL_RenderPresent");
  if (!fails(renderer)) present(renderer);
}

int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch) {
  static auto read = next<decltype(&SDL_RenderReadPixels)>("SDL_RenderReadPixels");
  if (fails(renderer)) return -1;
  const int result = read(renderer, rect, format, pixels, pitch);
  if (renderer == blindGpu && result == 0) *static_cast<Uint32*>(pixels) = 0xFF000000;
  return result;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  static auto make = next<decltype(&SDL_CreateRenderer)>("SDL_CreateRenderer");
  if (!(flags & SDL_RENDERER_ACCELERATED)) return make(window, index, flags);
  return blindGpu = make(window, index, SDL_RENDERER_SOFTWARE);
}

void SDL_DestroyRenderer(SDL_Renderer* renderer) {
  static auto destroy = next<decltype(&SDL_DestroyRenderer)>("SDL_DestroyRenderer");
  if (renderer == blindGpu) blindGpu = nullptr;
  if (renderer == stopped) stopped = nullptr;
  destroy(renderer);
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
    stopped = nullptr;
    largestSide = 1 << 30;
    refused = 0;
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
  // Magenta on the screen: what shows after the next frame was drawn by it.
  void spoilScreen() {
    SDL_Surface* screen = h.loop().window().surface();
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0xFF, 0x00, 0xFF));
  }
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

// As Direct3D 11 does when its device is removed and cannot be made again: no event, no
// texture made, nothing drawn, only SDL's error.
TEST_F(LostRenderer, ARendererThatStopsDrawingWithoutAWordGivesWayToTheCpus) {
  engine::testing::Picture before = h.screenshot();
  spoilScreen();
  testing::internal::CaptureStdout();
  stopped = renderer();
  engine::testing::Picture after = h.screenshot();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "orvanta: drawing with the CPU (software) from now on: the renderer stopped drawing: it cannot make a "
            "texture to draw into: the device is gone\n");
  EXPECT_EQ(stopped, nullptr) << "the renderer that stopped is let go";
  EXPECT_EQ(spoiltPixels(after), 0) << "the whole picture, drawn again";
  EXPECT_LT(differing(before, after), 0.001);
  EXPECT_FALSE(h.loop().window().vsync());
  goOn();
}

// A GPU that cannot hold a texture as large as one the game asks for still draws the rest:
// the player keeps it.
TEST_F(LostRenderer, ATextureTooLargeForTheRendererIsNoReasonToLeaveIt) {
  SDL_Renderer* was = renderer();
  testing::internal::CaptureStdout();
  largestSide = 256;
  h.loop().window().device().lose(engine::RenderDevice::Loss::everything);
  h.screenshot();
  EXPECT_GT(refused, 0) << "some of the pictures are larger";
  goOn();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(renderer(), was);
}

TEST(RendererAtStart, AGpuRendererThatDrawsNothingBackGivesWayToTheCpusAndSaysWhy) {
  auto headless = engine::Window::open({.headless = true}).value();  // SDL started on the tests' display
  unsetenv("ORVANTA_RENDERER");
  testing::internal::CaptureStdout();
  auto window = engine::Window::open({.width = 64, .height = 48}).value();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "orvanta: drawing with the CPU (software): the GPU renderer draws nothing: a texture cleared to #129a56 "
            "reads back as #000000\n");
  EXPECT_EQ(blindGpu, nullptr) << "the GPU renderer is let go";
  EXPECT_NE(window->renderer(), nullptr);
}

}  // namespace
}  // namespace orvanta
