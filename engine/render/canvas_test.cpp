#include "engine/render/canvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "engine/runtime/loop.h"

namespace engine {
namespace {

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop = std::make_unique<Loop>(Window::open({.width = 100, .height = 100, .headless = true}).value(), Assets::fromProgram(),
                                  clock);
    canvas().begin(1, colors::black);
  }
  Canvas& canvas() { return loop->canvas(); }
  Color at(int x, int y) {
    SDL_Surface* s = loop->window().surface();
    Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Color c;
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  static Color rgb(Color c) { return {c.r, c.g, c.b, 255}; }
  // A 2 x 1 image: an opaque red pixel and a fully transparent one.
  std::shared_ptr<Image> redAndClear() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    static_cast<Uint32*>(s->pixels)[0] = 0xFFFF0000u;
    static_cast<Uint32*>(s->pixels)[1] = 0x00000000u;
    return std::make_shared<Image>(loop->window().device(), s, Smoothing::nearest);
  }

  FakeClock clock;
  std::unique_ptr<Loop> loop;
};

TEST_F(CanvasTest, NestedTransformsAndOpacityCompose) {
  canvas().save();
  canvas().translate(10, 10);
  canvas().scale(2, 2);
  canvas().multiplyOpacity(0.5f);
  canvas().fillRect({5, 5, 10, 10}, colors::white);  // lands on 20..40
  canvas().restore();
  canvas().fillRect({0, 0, 5, 5}, colors::white);  // restored: full opacity, no transform
  EXPECT_EQ(at(19, 19), colors::black);
  EXPECT_NEAR(at(20, 20).r, 128, 1);
  EXPECT_NEAR(at(39, 39).r, 128, 1);
  EXPECT_EQ(at(40, 40), colors::black);
  EXPECT_EQ(at(2, 2), colors::white);
}

TEST_F(CanvasTest, ClipLimitsDrawingUntilRestored) {
  canvas().save();
  canvas().clip({10, 10, 20, 20});
  canvas().fillRect({0, 0, 100, 100}, colors::white);
  canvas().restore();
  EXPECT_EQ(at(5, 5), colors::black);
  EXPECT_EQ(at(15, 15), colors::white);
  EXPECT_EQ(at(35, 35), colors::black);
  canvas().fillRect({50, 50, 10, 10}, colors::white);
  EXPECT_EQ(at(55, 55), colors::white);
}

TEST_F(CanvasTest, ShapesAreFilledWithSoftEdges) {
  canvas().fillRoundedRect({10, 10, 40, 40}, 12, colors::white);
  EXPECT_EQ(at(30, 30), colors::white);
  EXPECT_EQ(at(10, 10), colors::black);  // the rounded corner leaves this out
  EXPECT_EQ(at(30, 10), colors::white);  // straight edge fully inside
  canvas().fillCircle({75, 75}, 10, colors::white);
  EXPECT_EQ(at(75, 75), colors::white);
  EXPECT_EQ(at(75, 60), colors::black);
  // Somewhere along the circle's edge a pixel is partly covered: anti-aliasing.
  bool partial = false;
  for (int x = 60; x < 90; ++x) {
    auto r = at(x, 70).r;
    partial |= r > 10 && r < 245;
  }
  EXPECT_TRUE(partial);
}

TEST_F(CanvasTest, StarPathFillsItsBodyButNotBetweenItsPoints) {
  // The five-pointed star the tower celebration draws, 60 wide.
  std::vector<Point> star;
  float w = 60, h = w / 2;
  const float pi = std::numbers::pi_v<float>;
  for (float step = 0; step < 2 * pi - 1e-4f; step += 2 * pi / 5) {
    star.push_back({h + h * std::cos(step), h + h * std::sin(step)});
    star.push_back({h + (h / 2.5f) * std::cos(step + pi / 5), h + (h / 2.5f) * std::sin(step + pi / 5)});
  }
  canvas().translate(20, 20);
  canvas().fillPath(star, colors::white);
  EXPECT_EQ(at(50, 50), colors::white);  // centre
  EXPECT_EQ(at(70, 50), colors::white);  // towards the tip pointing right
  // Between two tips, beyond the inner radius, stays empty.
  float a = pi / 5;
  EXPECT_EQ(at(20 + int(h + 0.8f * h * std::cos(a)), 20 + int(h + 0.8f * h * std::sin(a))), colors::black);
  canvas().strokePath({{0, 0}, {60, 0}, {60, 60}, {0, 60}}, 4, colors::green);
  EXPECT_EQ(rgb(at(50, 20)), rgb(colors::green));
  EXPECT_EQ(at(50, 25), colors::black);
}

TEST_F(CanvasTest, ImagesScaleFlipAndTint) {
  auto img = redAndClear();
  canvas().drawImage(*img, {0, 0, 20, 10});
  EXPECT_EQ(at(5, 5), (Color{255, 0, 0, 255}));
  EXPECT_EQ(at(15, 5), colors::black);
  canvas().drawImage(*img, {0, 20, 20, 10}, {.flipX = true});
  EXPECT_EQ(at(5, 25), colors::black);
  EXPECT_EQ(at(15, 25), (Color{255, 0, 0, 255}));
  // A green blend at 40 % lies over the image's own pixels only.
  canvas().drawImage(*img, {0, 40, 20, 10}, {.tint = Tint{colors::green, 0.4f, TintMode::blend}});
  Color tinted = at(5, 45);
  EXPECT_NEAR(tinted.r, 255 * 0.6 + 0x4C * 0.4, 2);
  EXPECT_NEAR(tinted.g, 0xAF * 0.4, 2);
  EXPECT_EQ(at(15, 45), colors::black);
  // Darkening multiplies; half opacity lets the background through.
  canvas().drawImage(*img, {0, 60, 20, 10}, {.opacity = 0.5f, .tint = Tint{colors::black, 0.5f, TintMode::darken}});
  EXPECT_NEAR(at(5, 65).r, 64, 2);
  // A source rectangle picks part of the image.
  canvas().drawImage(*img, {1, 0, 1, 1}, {40, 0, 10, 10});
  EXPECT_EQ(at(45, 5), colors::black);
  // Rotated a quarter turn about its centre, a 20 x 10 image stands 10 x 20.
  canvas().save();
  canvas().rotate(std::numbers::pi_v<float> / 2, {80, 50});
  canvas().drawImage(*img, {70, 45, 20, 10});
  canvas().restore();
  EXPECT_EQ(at(80, 44).r, 255);
  EXPECT_EQ(at(80, 56).r, 0);
}

// A 3 x 2 picture of opaque, half and quarter see-through and fully see-through pixels.
SDL_Surface* sixPixels() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  const Uint32 pixels[] = {0xFFFF0000u, 0x8000FF00u, 0x00000000u, 0xFF0000FFu, 0xFFFFFFFFu, 0x40FF00FFu};
  std::copy(std::begin(pixels), std::end(pixels), static_cast<Uint32*>(s->pixels));
  return s;
}

// The same pixel, to a step of rounding where it blends.
bool sameToARounding(Color a, Color b) {
  return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && a.a == b.a;
}

TEST_F(CanvasTest, AScaledImageLooksTheSameOnEveryDraw) {
  // A size drawn again may come from a copy scaled once: the same pixels either way (to a
  // step of rounding where they blend).
  Image image(loop->window().device(), sixPixels(), Smoothing::nearest);
  for (float y : {0.f, 25.f, 50.f}) {
    canvas().drawImage(image, {0, 0, 3, 2}, {0, y, 30, 20});
    canvas().drawImage(image, {1, 0, 2, 2}, {40, y, 30, 20}, {.opacity = 0.5f, .flipX = true});
  }
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 70; ++x) {
      ASSERT_PRED2(sameToARounding, at(x, y), at(x, y + 25)) << x << ", " << y;
      ASSERT_PRED2(sameToARounding, at(x, y), at(x, y + 50)) << x << ", " << y;
    }
  }
  EXPECT_EQ(at(5, 5), (Color{255, 0, 0, 255}));
  EXPECT_EQ(at(45, 15), rgb(Color{32, 0, 32, 255}));  // mirrored: the quarter-alpha magenta, half faded
}

TEST_F(CanvasTest, ATintedScaledImageLooksTheSameOnEveryDrawAndItsTintIsCopiedToo) {
  // The first draw of a size scales the tint afresh; those after copy it from the
  // silhouette's own scaled copy, mirrored with the image: the same pixels either way.
  Image image(loop->window().device(), sixPixels(), Smoothing::nearest);
  const Tint hurt{colors::green, 0.4f, TintMode::blend};
  for (float y : {0.f, 25.f, 50.f}) {
    canvas().drawImage(image, {0, 0, 3, 2}, {0, y, 30, 20}, {.tint = hurt});
    canvas().drawImage(image, {0, 0, 3, 2}, {40, y, 30, 20}, {.opacity = 0.5f, .tint = hurt, .flipX = true});
  }
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 70; ++x) {
      ASSERT_PRED2(sameToARounding, at(x, y), at(x, y + 25)) << x << ", " << y;
      ASSERT_PRED2(sameToARounding, at(x, y), at(x, y + 50)) << x << ", " << y;
    }
  }
  Color tinted = at(5, 55);
  EXPECT_NEAR(tinted.r, 255 * 0.6 + 0x4C * 0.4, 2);
  EXPECT_NEAR(tinted.g, 0xAF * 0.4, 2);
  EXPECT_EQ(at(25, 55), colors::black) << "the tint showed where the image is see-through";
  EXPECT_EQ(at(45, 55), colors::black) << "the mirrored draw's tint was not mirrored";
  EXPECT_NE(at(65, 55), colors::black);
  ASSERT_NE(image.silhouette(), nullptr);
  EXPECT_NE(image.silhouette()->scaledPart({0, 0, 3, 2}, 30, 20, false), nullptr) << "the tint was scaled afresh";
}

TEST_F(CanvasTest, ALargeScaledImageShowsItsPixelsWhereverItIsDrawn) {
  // An explosion's frames: too large for kept copies, drawn across the screen's edge or
  // inside it, mirrored, faded, clipped, into a layer, two in a frame. Each pixel of the
  // 3 x 2 image becomes a block of 150 x 150, over black; the renderer steps through the
  // image's pixels a hair slower than exactly, so a block may begin a pixel late.
  loop = std::make_unique<Loop>(Window::open({.width = 600, .height = 400, .headless = true}).value(), Assets::fromProgram(),
                                clock);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  const Uint32 pixels[] = {0xFFFF0000u, 0x8000FF00u, 0x00000000u, 0xFF0000FFu, 0xFFFFFFFFu, 0x40FF00FFu};
  std::copy(std::begin(pixels), std::end(pixels), static_cast<Uint32*>(s->pixels));
  Image image(loop->window().device(), s, Smoothing::nearest);
  constexpr int block = 150;
  struct Draw {
    Point at;
    bool flipX = false;
    float opacity = 1;
    int firstColumn = 0, columns = 3;  // of the image's
  };
  struct Case {
    const char* name;
    std::vector<Draw> draws;
    std::optional<Rect> clip;
    bool inLayer = false;
  };
  const Case cases[] = {
      {"across the left and top edges", {{{-55, -30}}}, std::nullopt},
      {"inside, mirrored and faded", {{{250, 70}, true, 0.5f, 1, 2}}, std::nullopt},
      {"clipped", {{{100, 50}}}, Rect{150, 100, 120, 60}},
      {"clipped in a layer", {{{100, 50}, true}}, Rect{150, 100, 120, 60}, true},
      {"two in a frame", {{{-200, 0}}, {{300, 100}, true, 1, 0, 2}}, std::nullopt},
  };
  auto expected = [&](const Case& c, int x, int y) {
    Color shown = colors::black;
    if (c.clip && !c.clip->contains({float(x) + 0.5f, float(y) + 0.5f})) return shown;
    for (const Draw& d : c.draws) {
      int dx = x - int(d.at.x), dy = y - int(d.at.y);
      if (dx < 0 || dy < 0 || dx >= d.columns * block || dy >= 2 * block) continue;
      int column = dx / block;
      Uint32 p = pixels[dy / block * 3 + d.firstColumn + (d.flipX ? d.columns - 1 - column : column)];
      float alpha = float(p >> 24) / 255.f * d.opacity;
      auto over = [&](Uint32 channel) { return std::uint8_t(std::lround(float(channel & 0xFF) * alpha)); };
      shown = {over(p >> 16), over(p >> 8), over(p), 255};
    }
    return shown;
  };
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  };
  Layer layer;
  for (const Case& c : cases) {
    canvas().begin(1, colors::black);
    auto drawAll = [&] {
      canvas().save();
      if (c.clip) canvas().clip(*c.clip);
      for (const Draw& d : c.draws) {
        canvas().drawImage(image, {float(d.firstColumn), 0, float(d.columns), 2},
                           {d.at.x, d.at.y, float(d.columns * block), 2 * block},
                           {.opacity = d.opacity, .flipX = d.flipX});
      }
      canvas().restore();
    };
    if (c.inLayer) {
      canvas().paintLayer(layer, {600, 400}, colors::black, drawAll);
      canvas().drawLayer(layer, {0, 0, 600, 400});
    } else {
      drawAll();
    }
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 600; ++x) {
        Color shown = rgb(at(x, y));
        bool blockBeginsLate = near(shown, expected(c, x - 1, y)) || near(shown, expected(c, x, y - 1)) ||
                               near(shown, expected(c, x - 1, y - 1));
        if (!blockBeginsLate) {
          ASSERT_PRED2(near, shown, expected(c, x, y)) << c.name << " at " << x << ", " << y;
        }
      }
    }
  }
}

TEST_F(CanvasTest, OpaqueImagesBlendWhenFadedOrTurned) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  static_cast<Uint32*>(s->pixels)[0] = 0xFF0000FFu;
  Image blue(loop->window().device(), s, Smoothing::nearest);
  ASSERT_TRUE(blue.opaque());
  EXPECT_FALSE(redAndClear()->opaque());
  canvas().fillRect({0, 0, 100, 100}, colors::white);
  canvas().drawImage(blue, {0, 0, 1, 1}, {0, 0, 1, 1}, {.opacity = 0.5f});    // as it is
  canvas().drawImage(blue, {0, 0, 1, 1}, {10, 0, 20, 20}, {.opacity = 0.5f});  // scaled
  EXPECT_NEAR(at(0, 0).r, 128, 2);
  EXPECT_NEAR(at(20, 10).r, 128, 2);
  EXPECT_EQ(at(20, 10).b, 255);
  canvas().drawImage(blue, {40, 0, 20, 20});
  EXPECT_EQ(rgb(at(50, 10)), (Color{0, 0, 255, 255}));
  // Turned by 45 degrees, the corners of its box stay white.
  canvas().save();
  canvas().rotate(std::numbers::pi_v<float> / 4, {50, 70});
  canvas().drawImage(blue, {0, 0, 1, 1}, {30, 50, 40, 40});
  canvas().restore();
  EXPECT_EQ(rgb(at(50, 70)), (Color{0, 0, 255, 255}));
  EXPECT_EQ(rgb(at(32, 52)), colors::white);
}

TEST_F(CanvasTest, ImagesSideBySideAtFractionalPlacesLeaveNoGapBetweenThem) {
  // The ground's tiles: each placed where the last one ends, at sizes and places that fall
  // between pixels. Whether a tile is drawn from its picture as it is or scaled, the
  // background never shows between two of them, and none spills past the row's end.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
  Image tile(loop->window().device(), s, Smoothing::nearest);
  for (float side : {10.4f, 9.6f, 10.5f, 9.97f}) {
    canvas().begin(1, colors::black);
    const float start = 0.3f;
    const int tiles = 8;
    for (int i = 0; i < tiles; ++i) {
      float x = start + float(i) * side;
      canvas().drawImage(tile, {x, 0, side, side});  // a row
      canvas().drawImage(tile, {0, x, side, side});  // a column
    }
    int end = int(std::lround(start + float(tiles) * side));
    for (int x = 1; x < end - 1; ++x) {
      ASSERT_EQ(rgb(at(x, 5)), colors::white) << "side " << side << ", x " << x;
      ASSERT_EQ(rgb(at(5, x)), colors::white) << "side " << side << ", y " << x;
    }
    EXPECT_EQ(rgb(at(end + 1, 5)), colors::black) << "side " << side;
  }
}

TEST_F(CanvasTest, AnImageHalfAPixelOffKeepsItsWidthAcrossTheScreensEdge) {
  // Whole pixels are taken the same way on both sides of zero: across the left and top
  // edges an image half a pixel off is neither stretched nor squeezed by a pixel. Each of
  // its columns has a red of its own, each row a green.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) static_cast<Uint32*>(s->pixels)[y * 20 + x] = 0xFF000000u | Uint32(x * 10) << 16 | Uint32(y * 20) << 8;
  }
  Image image(loop->window().device(), s, Smoothing::nearest);
  for (int scale : {1, 2}) {  // copied as it is, and from its scaled copy
    for (int draw = 0; draw < 2; ++draw) {
      canvas().begin(1, colors::black);
      canvas().drawImage(image, {-5.5f, -2.5f, 20.f * float(scale), 10.f * float(scale)});
    }
    // Placed at (-5, -2), whole.
    for (int x = 0; x < 20 * scale - 5; ++x) ASSERT_EQ(at(x, 0).r, (x + 5) / scale * 10) << scale << " x " << x;
    for (int y = 0; y < 10 * scale - 2; ++y) ASSERT_EQ(at(0, y).g, (y + 2) / scale * 20) << scale << " y " << y;
    EXPECT_EQ(at(20 * scale - 5, 0), colors::black) << scale;
  }
}

TEST_F(CanvasTest, ALayerShowsWhatWasPaintedUntilItNeedsPaintingAgain) {
  Layer layer;
  EXPECT_TRUE(canvas().needsPaint(layer, {30, 20}));
  canvas().save();
  canvas().clip({0, 0, 50, 50});  // the screen's clip does not reach into the layer
  canvas().paintLayer(layer, {30, 20}, colors::green, [&] {
    canvas().fillRect({20, 0, 10, 20}, colors::red);
    canvas().clip({0, 0, 5, 5});  // and the layer's own clip ends with it
  });
  canvas().drawLayer(layer, {40, 40, 30, 20});
  canvas().fillRect({0, 90, 100, 10}, colors::white);
  canvas().restore();
  EXPECT_EQ(rgb(at(45, 45)), rgb(colors::green));
  EXPECT_EQ(at(55, 45), colors::black);  // outside the screen's clip
  EXPECT_EQ(at(10, 95), colors::black);
  canvas().drawLayer(layer, {0, 0, 30, 20});
  EXPECT_EQ(rgb(at(25, 10)), rgb(colors::red));
  EXPECT_EQ(rgb(at(5, 10)), rgb(colors::green));

  EXPECT_FALSE(canvas().needsPaint(layer, {30, 20}));
  EXPECT_TRUE(canvas().needsPaint(layer, {31, 20}));
  canvas().save();
  canvas().scale(2, 2);
  EXPECT_TRUE(canvas().needsPaint(layer, {30, 20}));
  canvas().restore();
  layer.invalidate();
  EXPECT_TRUE(canvas().needsPaint(layer, {30, 20}));
}

TEST_F(CanvasTest, ALayerPaintedOpaqueThenSeeThroughShowsWhatIsBehindIt) {
  // An opaque layer is kept without alpha, for speed; painted again over a see-through
  // background, it must not keep that.
  Layer layer;
  for (Color background : {colors::green, colors::green.withOpacity(0), colors::green}) {
    canvas().begin(1, colors::white);
    canvas().paintLayer(layer, {40, 20}, background, [&] { canvas().fillRect({20, 0, 20, 20}, colors::red); });
    canvas().drawLayer(layer, {0, 0, 40, 20});
    EXPECT_EQ(rgb(at(30, 10)), rgb(colors::red));
    EXPECT_EQ(rgb(at(10, 10)), background.a == 255 ? rgb(colors::green) : colors::white) << int(background.a);
  }
}

TEST_F(CanvasTest, ALayerOfPixelArtKeepsTheScreensResolutionOnTheCpu) {
  // Enlarging it on every frame would cost more here than the texels it saves.
  Layer layer;
  layer.keepAtArtResolution(0.1f);
  canvas().paintLayer(layer, {40, 20}, colors::green, [&] { canvas().fillRect({3, 0, 1, 20}, colors::red); });
  canvas().drawLayer(layer, {0, 0, 40, 20});
  EXPECT_FALSE(canvas().needsPaint(layer, {40, 20}));
  EXPECT_EQ(rgb(at(3, 10)), rgb(colors::red));
  EXPECT_EQ(rgb(at(5, 10)), rgb(colors::green));
}

TEST_F(CanvasTest, ATurnedPixelArtImageLooksTheSameOnEveryDraw) {
  // A turned size drawn again comes from a copy turned once instead of the renderer's own
  // turn, also after the device lost every texture: the same picture in the same place,
  // where an edge between two of its pixels may fall a pixel over, as the two round the
  // points they sample differently.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888);
  const Uint32 pixels[] = {0xFFFF0000u, 0xFF00FF00u, 0x00000000u, 0xFF0000FFu, 0xFFFFFF00u, 0x8000FFFFu,
                           0xFFFF00FFu, 0xFFFFFFFFu, 0xFF800000u, 0xFF008000u, 0xFF000080u, 0xFF808080u};
  std::copy(std::begin(pixels), std::end(pixels), static_cast<Uint32*>(s->pixels));
  Image image(loop->window().device(), s, Smoothing::nearest);
  struct Case {
    float degrees;
    bool flipX;
  };
  auto screen = [&] {
    std::vector<Color> shown;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) shown.push_back(at(x, y));
    }
    return shown;
  };
  for (Case c : {Case{90, false}, Case{30, false}, Case{-127.5f, true}, Case{200, false}}) {
    std::vector<Color> first;
    for (int draw = 0; draw < 4; ++draw) {
      if (draw == 3) loop->window().device().lose(RenderDevice::Loss::everything);
      canvas().begin(1, colors::black);
      canvas().save();
      canvas().rotate(c.degrees * std::numbers::pi_v<float> / 180, {50.3f, 50.6f});
      canvas().drawImage(image, {0, 0, 4, 3}, {10.3f, 20.6f, 80, 60}, {.flipX = c.flipX});
      canvas().restore();
      std::vector<Color> shown = screen();
      if (draw == 0) {
        first = shown;
        continue;
      }
      // Every pixel shown is one the renderer's own turn shows there or next to it.
      int lit = 0;
      for (int y = 1; y < 99; ++y) {
        for (int x = 1; x < 99; ++x) {
          Color now = shown[std::size_t(y * 100 + x)];
          lit += rgb(now) != colors::black;
          bool near = false;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) near = near || first[std::size_t((y + dy) * 100 + x + dx)] == now;
          }
          ASSERT_TRUE(near) << c.degrees << " degrees, draw " << draw << " at " << x << ", " << y;
        }
      }
      EXPECT_GT(lit, 4000) << c.degrees;
    }
  }
  // A quarter turn keeps the size, turned; a turned box holds the whole turned part.
  const Image::Part whole{0, 0, 4, 3};
  image.turnedPart(whole, 40, 30, 90, false);
  Image::Turned quarter = image.turnedPart(whole, 40, 30, 90, false);
  EXPECT_EQ(std::make_pair(quarter.width, quarter.height), std::make_pair(30, 40));
  image.turnedPart(whole, 40, 30, 45, false);
  Image::Turned eighth = image.turnedPart(whole, 40, 30, 45, false);
  EXPECT_EQ(std::make_pair(eighth.width, eighth.height), std::make_pair(50, 50));  // 70 / sqrt 2 = 49.5
}

TEST_F(CanvasTest, ACircleShownFromItsPictureLooksLikeTheFilledOne) {
  // Over a grey ground, so that both a too dark and a too light edge show: a damage drop,
  // a trash's spot and an explosion's faded warning, plain, scaled as on a 720-high
  // screen, and turned with a double scale about a point off their middle (shown upright).
  // Held to the circle itself: its colour inside, its amount of colour (its area) and its
  // middle. The filled circle is held to the same where it is large; small ones come out of
  // the renderer's whole-pixel triangles up to a pixel off and a sixth too small.
  struct Case {
    float radius;
    Color color;
    std::function<void()> place;
  };
  const float quarter = std::numbers::pi_v<float> / 2;
  const Case cases[] = {
      {2, Color::argb(0xFFF44336), [] {}},
      {24, Color::argb(0x664CAF50), [] {}},
      {30.5f, Color::argb(0x296C0011), [] {}},
      {2, Color::argb(0xFFF44336), [&] { canvas().scale(0.75f, 0.75f); }},
      {24, Color::argb(0x664CAF50), [&] { canvas().scale(0.75f, 0.75f); }},
      {10, Color::argb(0x664CAF50), [&] { canvas().translate(-30, -30), canvas().scale(2, 2), canvas().rotate(quarter / 3, {52, 47}); }},
  };
  const Color ground{0x60, 0x60, 0x60, 255};
  struct Look {
    std::vector<Color> pixels;
    double ink = 0;  // how much the circle changed the ground
    Point middle;    // where, on average
  };
  auto look = [&] {
    Look l;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        Color p = at(x, y);
        l.pixels.push_back(p);
        double ink = std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b);
        l.ink += ink;
        l.middle = l.middle + Point{float(x) + 0.5f, float(y) + 0.5f} * float(ink);
      }
    }
    l.middle = l.middle * float(1 / l.ink);
    return l;
  };
  for (const Case& c : cases) {
    canvas().begin(1, ground);
    canvas().save();
    c.place();
    Point middle = canvas().currentTransform().apply({50, 50});
    float radius = c.radius * canvas().currentTransform().scale();
    canvas().fillCircle({50, 50}, c.radius, c.color);
    canvas().restore();
    Look filled = look();
    DiscPicture kept;
    canvas().begin(1, ground);
    canvas().save();
    c.place();
    canvas().fillCircle({50, 50}, c.radius, c.color, kept);
    canvas().restore();
    Look shown = look();
    SCOPED_TRACE(testing::Message() << "radius " << radius << ", alpha " << int(c.color.a));
    auto over = [&](std::uint8_t v, std::uint8_t g) { return std::lround(g + (v - g) * c.color.a / 255.0); };
    Color inside{std::uint8_t(over(c.color.r, ground.r)), std::uint8_t(over(c.color.g, ground.g)),
                 std::uint8_t(over(c.color.b, ground.b)), 255};
    double area = std::numbers::pi * radius * radius;
    double inkInside = std::abs(inside.r - ground.r) + std::abs(inside.g - ground.g) + std::abs(inside.b - ground.b);
    EXPECT_NEAR(shown.ink, area * inkInside, area * inkInside * 0.08);
    if (radius >= 10) {
      EXPECT_NEAR(shown.ink, filled.ink, filled.ink * 0.05);
    }
    EXPECT_NEAR(shown.middle.x, middle.x, 0.5);
    EXPECT_NEAR(shown.middle.y, middle.y, 0.5);
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (std::hypot(float(x) + 0.5f - middle.x, float(y) + 0.5f - middle.y) > radius - 1.5f) continue;
        for (const Look* l : {&filled, &shown}) {  // SDL blends to within 2 of the exact mix
          Color p = l->pixels[std::size_t(y * 100 + x)];
          EXPECT_LE(std::max({std::abs(p.r - inside.r), std::abs(p.g - inside.g), std::abs(p.b - inside.b)}), 2)
              << x << "," << y << (l == &filled ? " filled" : " shown");
        }
      }
    }
  }
}

TEST_F(CanvasTest, ACirclesPictureFollowsItsColourAndALostDevice) {
  DiscPicture kept;
  Color warning = Color::argb(0xFF6C0011);
  int greens[3];
  for (int step = 0; step < 3; ++step) {
    if (step == 2) loop->window().device().lose(RenderDevice::Loss::everything);
    canvas().begin(1, colors::white);
    canvas().fillCircle({50, 50}, 20, warning.withOpacity(step == 0 ? 0.2f : 0.4f), kept);
    greens[step] = at(50, 50).g;
    EXPECT_EQ(at(50, 75), colors::white);
  }
  EXPECT_NEAR(greens[0], 255 - std::lround(0.2 * (255 - 0x00)), 2);  // green falls from white towards none
  EXPECT_NEAR(greens[1], 255 - std::lround(0.4 * 255), 2);
  EXPECT_EQ(greens[2], greens[1]);
}

TEST_F(CanvasTest, AnImagesVisiblePartIsTheBoxOfItsPixelsNotFullySeeThrough) {
  // 6 x 4: a faint pixel at (1, 1), a solid one at (3, 2), the rest see-through.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* p = static_cast<Uint32*>(s->pixels);
  std::fill(p, p + 24, 0x00FFFFFFu);
  p[1 * 6 + 1] = 0x01000000u;
  p[2 * 6 + 3] = 0xFF00FF00u;
  Image image(loop->window().device(), s, Smoothing::nearest);
  struct Case {
    Image::Part part, visible;
  };
  const Case cases[] = {
      {{0, 0, 6, 4}, {1, 1, 3, 2}},  // both pixels
      {{2, 0, 4, 4}, {3, 2, 1, 1}},  // the solid one alone
      {{4, 0, 2, 4}, {4, 0, 0, 0}},  // none
      {{0, 0, 7, 4}, {0, 0, 7, 4}},  // beyond the image: as asked
  };
  for (const Case& c : cases) {
    EXPECT_EQ(image.visiblePart(c.part), c.visible) << c.part.x << "," << c.part.w;
    EXPECT_EQ(image.visiblePart(c.part), c.visible) << "asked again";
  }
  auto opaque = redAndClear();  // not opaque: its clear pixel leaves
  EXPECT_EQ(opaque->visiblePart({0, 0, 2, 1}), (Image::Part{0, 0, 1, 1}));
}

TEST_F(CanvasTest, ScaledCopiesInUseOutliveAStreamOfPassingSizes) {
  auto image = redAndClear();
  const Image::Part whole{0, 0, 2, 1};
  // A size asked twice is copied; it stays the same copy while it keeps being used,
  // however many other sizes pass by (more than the copies kept).
  EXPECT_EQ(image->scaledPart(whole, 8, 4, false), nullptr);
  SDL_Texture* inUse = image->scaledPart(whole, 8, 4, false);
  ASSERT_NE(inUse, nullptr);
  for (int width = 10; width < 10 + 2000; ++width) {
    image->scaledPart(whole, width, 1, false);
    image->scaledPart(whole, width, 1, false);
    ASSERT_EQ(image->scaledPart(whole, 8, 4, false), inUse) << width;
  }
  // Big copies, more than the bytes kept: the one in use stays all the same.
  for (int side = 1000; side < 1012; ++side) {
    image->scaledPart(whole, side, side, false);
    ASSERT_NE(image->scaledPart(whole, side, side, false), nullptr) << side;
    ASSERT_EQ(image->scaledPart(whole, 8, 4, false), inUse) << side;
  }
  // A size left unused goes in its turn: asked again, it is only noted.
  SDL_Texture* left = image->scaledPart(whole, 10, 1, false);
  EXPECT_EQ(left, nullptr);
}

TEST_F(CanvasTest, CopiesOfAllImagesTogetherKeepWithinTheDevicesBudget) {
  // Many images, each with a few sizes of its own, as the trash, sprites and explosions of
  // a long day: together they stay within the budget, and the copy drawn every frame stays
  // while the others pass.
  RenderDevice& device = loop->window().device();
  const std::size_t budget = 64 * 64 * 4 * 10;  // ten 64 x 64 copies
  device.setCopyBudget(budget);
  const Image::Part whole{0, 0, 2, 1};
  auto everyFrame = redAndClear();
  everyFrame->scaledPart(whole, 64, 64, false);
  SDL_Texture* inUse = everyFrame->scaledPart(whole, 64, 64, false);
  ASSERT_NE(inUse, nullptr);
  std::vector<std::shared_ptr<Image>> passing;
  for (int i = 0; i < 40; ++i) {
    const auto& image = passing.emplace_back(redAndClear());
    for (int side : {60, 62}) {
      image->scaledPart(whole, side, side, false);
      ASSERT_NE(image->scaledPart(whole, side, side, false), nullptr) << i;
      ASSERT_LE(device.copyBytes(), budget) << i;
    }
    ASSERT_EQ(everyFrame->scaledPart(whole, 64, 64, false), inUse) << i;
  }
  EXPECT_GT(device.copyBytes(), budget / 2);
  // A copy let go is made again at once when its size comes back: its size is still known.
  EXPECT_NE(passing.front()->scaledPart(whole, 60, 60, false), nullptr);
  EXPECT_LE(device.copyBytes(), budget);
  // Images that go take their copies out of the budget.
  passing.clear();
  EXPECT_EQ(device.copyBytes(), std::size_t(64 * 64 * 4));
}

// A headless frame that paints no pixels (an empty viewport) keeps the last picture on
// the screen, and an off-screen picture painted in it is whole when a later frame shows it.
TEST_F(CanvasTest, AFrameThroughAnEmptyViewportLeavesThePictureButPaintsLayersWhole) {
  canvas().fillRect({0, 0, 100, 100}, colors::white);
  const SDL_Rect nowhere{0, 0, 0, 0};
  SDL_RenderSetViewport(loop->window().renderer(), &nowhere);
  canvas().begin(1, colors::black);
  Layer layer;
  canvas().paintLayer(layer, {30, 20}, colors::green, [&] { canvas().fillRect({20, 0, 10, 20}, colors::red); });
  canvas().drawLayer(layer, {0, 0, 30, 20});
  canvas().fillCircle({70, 70}, 10, colors::red);
  canvas().save();
  canvas().rotate(0.5f, {50, 50});
  canvas().drawImage(*redAndClear(), {40, 40, 20, 10});
  canvas().restore();
  for (auto [x, y] : {std::pair{5, 10}, {25, 10}, {70, 70}, {45, 45}}) EXPECT_EQ(at(x, y), colors::white) << x << "," << y;

  SDL_RenderSetViewport(loop->window().renderer(), nullptr);
  EXPECT_FALSE(canvas().needsPaint(layer, {30, 20}));
  canvas().drawLayer(layer, {0, 0, 30, 20});
  EXPECT_EQ(rgb(at(25, 10)), rgb(colors::red));
  EXPECT_EQ(rgb(at(5, 10)), rgb(colors::green));
}

TEST_F(CanvasTest, MissingImageDrawsNothing) {
  canvas().drawImage("assets/images/not_there.png", {0, 0, 50, 50});
  EXPECT_EQ(at(10, 10), colors::black);
  EXPECT_FALSE(loop->images().load("assets/images/not_there.png"));
}

}  // namespace
}  // namespace engine
