// The canvas on the GL renderer of a real window (run on a virtual display): what the CPU's
// renderer of the other tests never takes.
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <memory>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/runtime/loop.h"

namespace engine {
namespace {

class CanvasOnGl : public ::testing::Test {
 protected:
  void SetUp() override {
    loop = std::make_unique<Loop>(Window::open({.width = 240, .height = 100}).value(), Assets::fromProgram(), clock);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(loop->window().renderer(), &info);
    ASSERT_EQ(info.flags & SDL_RENDERER_SOFTWARE, 0u) << "drawing with " << info.name << ", not the GPU";
    canvas().begin(1, colors::black);
  }
  Canvas& canvas() { return loop->canvas(); }
  // The screen's pixels in `area`, as the renderer has drawn them so far.
  std::vector<std::uint32_t> pixels(SDL_Rect area) {
    std::vector<std::uint32_t> out(std::size_t(area.w * area.h));
    SDL_RenderReadPixels(loop->window().renderer(), &area, SDL_PIXELFORMAT_ARGB8888, out.data(), area.w * 4);
    return out;
  }
  // A 7 x 7 pixel-art image, no two neighbours alike.
  std::shared_ptr<Image> pixelArt() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 7, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<std::uint32_t*>(s->pixels);
    for (int i = 0; i < 49; ++i) p[i] = 0xff000000u | std::uint32_t(i * 0x3f1d07 + 0x102030) % 0xffffffu;
    return std::make_shared<Image>(loop->window().device(), s, Smoothing::nearest);
  }

  // A 9 x 8 sprite cell: a figure of pixel art at (2, 1) to (5, 6) in air, which is fully
  // see-through, or, with `faintAir`, black at an alpha of 1 (a box as large as the cell).
  std::shared_ptr<Image> figureInAir(bool faintAir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 9, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 9; ++x) {
        bool figure = x >= 2 && x <= 5 && y >= 1 && y <= 6;
        p[y * 9 + x] = figure ? 0xff000000u | std::uint32_t(x * 0x2a1b33 + y * 0x0b3f57 + 0x405060) % 0xffffffu
                              : faintAir ? 0x01000000u : 0u;
      }
    }
    return std::make_shared<Image>(loop->window().device(), s, Smoothing::nearest);
  }
  template <class F>
  F gl(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
  }

  FakeClock clock;
  std::unique_ptr<Loop> loop;
};

TEST_F(CanvasOnGl, TheGameAsksForNoDepthOrStencilBuffer) {
  // It draws in painter's order; a depth buffer would only slow a CPU-bound driver down.
  int depth = -1, stencil = -1;
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(stencil, 0);
}

TEST_F(CanvasOnGl, PixelArtKeptAtItsOwnResolutionLooksAsAtTheScreens) {
  // 7 texels across 64 pixels, enlarged by a fraction as the ground's 16 across a tile of
  // 87.5; no edge between two texels falls on the middle of a pixel, where either may win.
  auto art = pixelArt();
  Layer full, coarse;
  coarse.keepAtArtResolution(7.f / 64);
  for (Layer* layer : {&full, &coarse}) {
    canvas().paintLayer(*layer, {64, 64}, colors::black, [&] {
      canvas().drawImage(*art, {0, 0, 64, 64});
      // A detail finer than the art's pixels: the screen's resolution keeps it.
      canvas().fillRect({1, 1, 2, 2}, colors::white);
    });
    EXPECT_FALSE(canvas().needsPaint(*layer, {64, 64}));  // painted once, not every frame
  }
  canvas().drawLayer(full, {10, 10, 64, 64});
  canvas().drawLayer(coarse, {100, 10, 64, 64});

  std::vector<std::uint32_t> shownFull = pixels({10, 10, 64, 64}), shownCoarse = pixels({100, 10, 64, 64});
  EXPECT_EQ(shownFull[1 * 64 + 1], 0xffffffffu);
  EXPECT_NE(shownCoarse[1 * 64 + 1], 0xffffffffu);  // kept at the art's resolution indeed
  int unlike = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      bool detail = x < 10 && y < 10;  // the texel the detail fell in
      if (!detail) unlike += shownFull[std::size_t(y * 64 + x)] != shownCoarse[std::size_t(y * 64 + x)];
    }
  }
  EXPECT_EQ(unlike, 0);
}

TEST_F(CanvasOnGl, ASmoothImageAtItsOwnSizeIsSampledNearestAndStillSmoothWhenScaled) {
  // Black and white columns: smoothing shows between them as grey.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* p = static_cast<std::uint32_t*>(s->pixels);
  for (int i = 0; i < 64; ++i) p[i] = i % 2 ? 0xffffffffu : 0xff000000u;
  Image stripes(loop->window().device(), s, Smoothing::linear);
  auto grey = [](std::uint32_t c) { return (c & 0xff) > 0x20 && (c & 0xff) < 0xdf; };

  // Scaled first, in the same batch as the copy at its own size that follows.
  canvas().drawImage(stripes, {0, 0, 8, 8}, {40, 10, 32, 32});
  canvas().drawImage(stripes, {0, 0, 8, 8}, {10, 10, 8, 8});
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(stripes.texture(), &mode);
  EXPECT_EQ(mode, SDL_ScaleModeNearest);
  std::vector<std::uint32_t> own = pixels({10, 10, 8, 8}), scaled = pixels({40, 10, 32, 32});
  EXPECT_EQ(own, std::vector<std::uint32_t>(p, p + 64));
  EXPECT_GT(std::count_if(scaled.begin(), scaled.end(), grey), 32 * 8) << "the scaled copy lost its smoothing";

  // Half a pixel off its grid, the copy at its own size is smoothed as before.
  canvas().drawImage(stripes, {0, 0, 8, 8}, {100.5f, 10, 8, 8});
  std::vector<std::uint32_t> between = pixels({100, 10, 9, 8});
  EXPECT_GT(std::count_if(between.begin(), between.end(), grey), 32);
}

TEST_F(CanvasOnGl, APicturePreparedIsDrawnByTheDriverAndShowsNowhere) {
  auto art = pixelArt(), other = pixelArt();
  canvas().prepare(*art);  // on a screen without a clip
  canvas().clip({100, 10, 64, 64});
  canvas().drawImage(*other, {0, 0, 64, 64});  // outside the clip
  SDL_Renderer* renderer = loop->window().renderer();
  auto glGetIntegerv = reinterpret_cast<void(APIENTRY*)(GLenum, GLint*)>(SDL_GL_GetProcAddress("glGetIntegerv"));
  ASSERT_NE(glGetIntegerv, nullptr);
  auto boundTexture = [&] {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return bound;
  };
  auto nameOf = [&](const Image& image) {
    SDL_GL_BindTexture(image.texture(), nullptr, nullptr);
    GLint name = boundTexture();
    SDL_GL_UnbindTexture(image.texture());
    return name;
  };

  canvas().prepare(*art);
  SDL_RenderFlush(renderer);
  GLint drawnWith = boundTexture();
  EXPECT_EQ(drawnWith, nameOf(*art));
  EXPECT_NE(drawnWith, nameOf(*other));
  // The canvas's own clip holds again after it.
  canvas().drawImage(*art, {90, 10, 20, 20});

  for (std::uint32_t pixel : pixels({0, 0, 100, 100})) ASSERT_EQ(pixel, 0xff000000u);
  std::vector<std::uint32_t> inClip = pixels({100, 10, 10, 10});
  EXPECT_NE(inClip[0], 0xff000000u);
}

TEST_F(CanvasOnGl, PixelArtIsShadedOverItsVisibleBoxAlone) {
  // The driver counts the pixels it shades for a draw: a cell of 9 x 8 texels at 4 pixels
  // a texel, its figure 4 x 6 texels.
  auto glGenQueries = gl<void(APIENTRY*)(GLsizei, GLuint*)>("glGenQueries");
  auto glBeginQuery = gl<void(APIENTRY*)(GLenum, GLuint)>("glBeginQuery");
  auto glEndQuery = gl<void(APIENTRY*)(GLenum)>("glEndQuery");
  auto glGetQueryObjectuiv = gl<void(APIENTRY*)(GLuint, GLenum, GLuint*)>("glGetQueryObjectuiv");
  ASSERT_TRUE(glGenQueries && glBeginQuery && glEndQuery && glGetQueryObjectuiv);
  SDL_Renderer* renderer = loop->window().renderer();
  auto shaded = [&](const std::function<void()>& draw) {
    GLuint query = 0, samples = 0;
    glGenQueries(1, &query);
    SDL_RenderFlush(renderer);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    draw();
    SDL_RenderFlush(renderer);
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    return samples;
  };
  auto sprite = figureInAir(false);
  EXPECT_EQ(shaded([&] { canvas().drawImage(*sprite, {10, 10, 36, 32}); }), 16u * 24u);
  EXPECT_EQ(shaded([&] { canvas().drawImage(*sprite, {60, 10, 36, 32}, {.flipX = true}); }), 16u * 24u);
  // Fully see-through: nothing at all.
  EXPECT_EQ(shaded([&] { canvas().drawImage(*sprite, {0, 0, 2, 8}, {110, 10, 8, 32}); }), 0u);
}

TEST_F(CanvasOnGl, PixelArtShadedOverItsVisibleBoxLooksAsDrawnWhole) {
  // Drawn over its visible box, the figure against the same drawn over the whole cell (its
  // air just visible to the box, too faint to show on black): scaled by a fraction, mirrored,
  // and turned a quarter.
  auto inAir = figureInAir(false), inFaintAir = figureInAir(true);
  const Rect cell{0, 0, 9, 8};
  struct Case {
    Rect dst;
    ImageStyle style;
    float quarterTurns;
  };
  const Case cases[] = {
      {{3.3f, 2.6f, 57.7f, 41.3f}, {}, 0},
      {{3.3f, 2.6f, 57.7f, 41.3f}, {.flipX = true}, 0},
      {{10, 4, 36, 32}, {}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> shown[2];
    for (int k = 0; k < 2; ++k) {
      canvas().begin(1, colors::black);
      canvas().save();
      canvas().rotate(c.quarterTurns * std::numbers::pi_v<float> / 2, c.dst.center());
      canvas().drawImage(k == 0 ? *inAir : *inFaintAir, cell, c.dst, c.style);
      canvas().restore();
      shown[k] = pixels({0, 0, 70, 70});
    }
    int unlike = 0;
    for (std::size_t i = 0; i < shown[0].size(); ++i) unlike += shown[0][i] != shown[1][i];
    EXPECT_EQ(unlike, 0) << "flipped " << c.style.flipX << ", quarter turns " << c.quarterTurns;
  }
}

TEST_F(CanvasOnGl, ACircleFadingInStepsIsPicturedOnceAndFadedAsItIsDrawn) {
  // An explosion's warning, over white: it darkens step by step, then the device loses it.
  DiscPicture kept;
  Color warning = Color::argb(0xFF6C0011);
  const float steps[] = {0.2f, 0.4f, 0.4f};
  int greens[3];
  for (int step = 0; step < 3; ++step) {
    if (step == 2) loop->window().device().lose(RenderDevice::Loss::everything);
    canvas().begin(1, colors::white);
    canvas().fillCircle({50, 50}, 20, warning.withOpacity(steps[step]), kept);
    greens[step] = int((pixels({50, 50, 1, 1})[0] >> 8) & 0xff);
    EXPECT_EQ(pixels({50, 75, 1, 1})[0], 0xffffffffu);
  }
  EXPECT_NEAR(greens[0], 255 - std::lround(0.2 * 255), 2);  // green falls from white towards none
  EXPECT_NEAR(greens[1], 255 - std::lround(0.4 * 255), 2);
  EXPECT_EQ(greens[2], greens[1]);
  EXPECT_EQ(kept.made(), 1);
}

}  // namespace
}  // namespace engine
