/*
 * Checks the sizes and places that the layout views give their children, and how images fit their
 * room. Most cases lay out a small tree of fixed boxes under given constraints and compare offsets
 * worked out by hand. The image tests paint a two-coloured picture into a headless window and read
 * single pixels back. Both fixtures own a loop, since layout needs its fonts and images.
 */
#include "engine/ui/layout.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime/loop.h"
#include "engine/ui/boxes.h"

namespace engine::ui {
namespace {

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest()
      : loop(Window::open({.width = 100, .height = 100, .headless = true}).value(), Assets::fromProgram(), clock),
        ctx{loop.fonts(), loop.images()} {}

  Size lay(const ViewPtr& v, Constraints c) { return v->layout(c, ctx); }
  static ViewPtr box(float w, float h) { return sized(w, h); }

  // The order matters: members are initialised as declared, the loop is given the clock, and the
  // context takes its fonts and images from the loop.
  FakeClock clock;
  Loop loop;
  LayoutContext ctx;
};

TEST_F(LayoutTest, RowPlacesChildrenByMainAxisAlignment) {
  struct Case {
    MainAxis main;
    float x0, x1, x2;
  };
  // Three boxes of 20 leave 40 of the 100 free. spaceBetween puts 20 into each of two gaps,
  // spaceEvenly 10 into each of four, and spaceAround 40/3 between boxes with half of that, 20/3,
  // at the ends.
  for (const Case& c : {Case{MainAxis::start, 0, 20, 40}, Case{MainAxis::center, 20, 40, 60}, Case{MainAxis::end, 40, 60, 80},
                        Case{MainAxis::spaceBetween, 0, 40, 80}, Case{MainAxis::spaceEvenly, 10, 40, 70},
                        Case{MainAxis::spaceAround, 20.f / 3, 40, 80 - 20.f / 3}}) {
    auto r = row({box(20, 10), box(20, 10), box(20, 10)}, {.main = c.main, .fill = true});
    EXPECT_EQ(lay(r, Constraints::loose({100, 50})), (Size{100, 10}));
    EXPECT_NEAR(r->children()[0]->offset().x, c.x0, 0.01) << int(c.main);
    EXPECT_NEAR(r->children()[1]->offset().x, c.x1, 0.01) << int(c.main);
    EXPECT_NEAR(r->children()[2]->offset().x, c.x2, 0.01) << int(c.main);
  }
}

TEST_F(LayoutTest, FlexibleChildrenShareWhatIsLeftAfterGaps) {
  auto r = row({box(20, 10), expanded(box(0, 10)), expanded(box(0, 30), 3)}, {.cross = CrossAxis::end, .gap = 4});
  // 108 less the fixed 20 and two gaps of 4 leaves 80, shared 1 to 3 as 20 and 60. The last child
  // starts at 20 + 4 + 20 + 4 = 48, and the first sits at 30 - 10 = 20 to touch the bottom.
  EXPECT_EQ(lay(r, Constraints::loose({108, 50})), (Size{108, 30}));
  EXPECT_EQ(r->children()[1]->size().width, 20);
  EXPECT_EQ(r->children()[2]->size().width, 60);
  EXPECT_EQ(r->children()[2]->offset().x, 48);
  EXPECT_EQ(r->children()[0]->offset().y, 20);  // aligned to the cross end
  // A column without flexible children is as tall as they are, and stretches them across.
  auto c = column({box(10, 10), text("x")}, {.cross = CrossAxis::stretch, .gap = 5});
  Size s = lay(c, Constraints::loose({70, 500}));
  EXPECT_EQ(s.width, 70);
  EXPECT_EQ(c->children()[0]->size().width, 70);  // the parent's tight width wins over the box's own
  // The first box's height of 10 and the gap of 5.
  EXPECT_EQ(c->children()[1]->offset().y, 15);
  EXPECT_LT(s.height, 100);
}

TEST_F(LayoutTest, StackAlignsAndPositionsChildren) {
  auto s = stack({box(40, 40), box(10, 10), positioned({.right = 5, .bottom = 5}, box(8, 8)),
                  positioned({.left = 2, .top = 3, .right = 2}, box(1, 4))},
                 Alignment::center());
  // The stack is as large as its largest child that is not positioned. The 10 x 10 box is centred
  // at (40 - 10) / 2 = 15, and the 8 x 8 one, held 5 from the right and bottom, starts at 40 - 5 -
  // 8 = 27.
  EXPECT_EQ(lay(s, Constraints::loose({100, 100})), (Size{40, 40}));
  EXPECT_EQ(s->children()[1]->offset(), (Point{15, 15}));
  EXPECT_EQ(s->children()[2]->offset(), (Point{27, 27}));
  EXPECT_EQ(s->children()[3]->offset(), (Point{2, 3}));
  EXPECT_EQ(s->children()[3]->size().width, 36);  // left and right given: stretched between
  auto expandedStack = stack({box(10, 10)}, Alignment::bottomRight(), true);
  EXPECT_EQ(lay(expandedStack, Constraints::loose({100, 60})), (Size{100, 60}));
  EXPECT_EQ(expandedStack->children()[0]->size(), (Size{100, 60}));  // layers fill an expanded stack
}

TEST_F(LayoutTest, BoxesNarrowConstraintsButTheParentWins) {
  auto limited = constrained({0, 500, 0, kInfinity}, box(900, 20));
  // The limit of 500 holds in a room of 800, but in the room of 300 below the smaller number wins.
  EXPECT_EQ(lay(limited, Constraints::loose({800, 600})).width, 500);
  auto limitedAgain = constrained({0, 500, 0, kInfinity}, box(900, 20));
  EXPECT_EQ(lay(limitedAgain, Constraints::loose({300, 600})).width, 300);
  auto padded = padding({1, 2, 3, 4}, box(10, 10));
  // The insets run left, top, right, bottom: 1 + 10 + 3 = 14 wide and 2 + 10 + 4 = 16 high.
  EXPECT_EQ(lay(padded, Constraints::loose({100, 100})), (Size{14, 16}));
  EXPECT_EQ(padded->children()[0]->offset(), (Point{1, 2}));
  auto centred = center(box(10, 20));
  EXPECT_EQ(lay(centred, Constraints::loose({100, 60})), (Size{100, 60}));
  // Half of what is left over on each axis: (100 - 10) / 2 and (60 - 20) / 2.
  EXPECT_EQ(centred->children()[0]->offset(), (Point{45, 20}));
}

TEST_F(LayoutTest, WrapAndGridFlowIntoRows) {
  std::vector<ViewPtr> five;
  for (int i = 0; i < 5; ++i) five.push_back(box(30, 10));
  auto w = wrap(five, 10, 4);
  // Two boxes and a gap take 70, and a third would need 110, so five boxes make three rows: 3 * 10
  // + 2 * 4 = 38 high.
  EXPECT_EQ(lay(w, Constraints::loose({100, 100})), (Size{70, 38}));
  EXPECT_EQ(w->children()[2]->offset(), (Point{0, 14}));
  std::vector<ViewPtr> seven;
  for (int i = 0; i < 7; ++i) seven.push_back(box(0, i == 4 ? 20.f : 10.f));
  auto g = grid(3, seven, 5);
  // Three columns share 100 less two gaps of 5, so each is 30 wide. The one box 20 high makes its
  // whole row 20 high.
  EXPECT_EQ(lay(g, Constraints::loose({100, 500})), (Size{100, 10 + 5 + 20 + 5 + 10}));
  // Index 4 is the second column of the second row: 30 + 5 across and 10 + 5 down. Index 6 opens
  // the third row at 15 + 20 + 5 = 40.
  EXPECT_EQ(g->children()[4]->offset(), (Point{35, 15}));
  EXPECT_EQ(g->children()[4]->size().width, 30);
  EXPECT_EQ(g->children()[6]->offset(), (Point{0, 40}));
}

TEST_F(LayoutTest, OrientationFollowsTheRoomGiven) {
  Orientation seen = Orientation::landscape;
  // The builder runs during layout, so the same view laid out again in another room is asked
  // again.
  auto v = byOrientation([&](Orientation o, Size) {
    seen = o;
    return box(1, 1);
  });
  lay(v, Constraints::tight({300, 300}));
  EXPECT_EQ(seen, Orientation::portrait);  // a square counts as portrait
  lay(v, Constraints::tight({301, 300}));
  EXPECT_EQ(seen, Orientation::landscape);
}

// Images keep their aspect: contain shows all of it, cover fills and crops.
class ImageFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("orvanta_fit_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "assets");
    // 40 x 20: left half red, right half blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) static_cast<Uint32*>(s->pixels)[y * 40 + x] = x < 20 ? 0xFFFF0000u : 0xFF0000FFu;
    IMG_SavePNG(s, (dir / "assets/halves.png").string().c_str());
    SDL_FreeSurface(s);
    loop = std::make_unique<Loop>(Window::open({.width = 100, .height = 100, .headless = true}).value(), Assets(dir), clock);
  }
  void TearDown() override {
    // Let go of before the directory that its assets come from is removed.
    loop.reset();
    std::filesystem::remove_all(dir);
  }
  // Paints the picture over black, stretched to the whole 100 x 100 window by tight constraints,
  // and returns one pixel. Nearest smoothing keeps the colours unmixed, so they can be compared
  // exactly.
  Color paint(Fit fit, int x, int y) {
    LayoutContext ctx{loop->fonts(), loop->images()};
    auto v = image("assets/halves.png", {.fit = fit, .smoothing = Smoothing::nearest});
    v->layout(Constraints::tight({100, 100}), ctx);
    loop->canvas().begin(1, colors::black);
    v->paintAt(loop->canvas());
    SDL_Surface* s = loop->window().surface();
    Color c;
    // The pitch is in bytes and the pixels are four bytes each, hence the division.
    SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

  std::filesystem::path dir;
  FakeClock clock;
  std::unique_ptr<Loop> loop;
};

TEST_F(ImageFitTest, ContainLetterboxesCoverCropsFillStretches) {
  constexpr Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  // Contain scales 40 x 20 by 2.5 to 100 x 50, which leaves 25 black rows above and below: y 10 is
  // black, y 50 is picture. Cover scales by 5 to 200 x 100 and crops the sides; fill stretches
  // each axis on its own, so both have colour at y 5.
  EXPECT_EQ(paint(Fit::contain, 50, 10), colors::black);
  EXPECT_EQ(paint(Fit::contain, 10, 50), red);
  EXPECT_EQ(paint(Fit::contain, 90, 50), blue);
  EXPECT_EQ(paint(Fit::cover, 10, 5), red);
  EXPECT_EQ(paint(Fit::cover, 90, 95), blue);
  EXPECT_EQ(paint(Fit::fill, 10, 5), red);
  // Laid out loosely, an image takes its own size, shrunk to the room keeping its shape.
  LayoutContext ctx{loop->fonts(), loop->images()};
  EXPECT_EQ(image("assets/halves.png")->layout(Constraints::loose({100, 100}), ctx), (Size{40, 20}));
  EXPECT_EQ(image("assets/halves.png")->layout(Constraints::loose({20, 100}), ctx), (Size{20, 10}));
  // The given height sets the width by the picture's 2 to 1 shape. The missing file below takes no
  // room and does not fail.
  EXPECT_EQ(image("assets/halves.png", {.height = 50})->layout(Constraints::loose({200, 100}), ctx), (Size{100, 50}));
  EXPECT_EQ(image("assets/missing.png")->layout(Constraints::loose({20, 100}), ctx), (Size{0, 0}));
}

}  // namespace
}  // namespace engine::ui
