/*
 * Checks font lookup, line wrapping, shrink-to-fit and the drawing of text, using the program's
 * own assets. The fixture builds a new loop on a headless 200 by 100 window before each test, and
 * the tests reach the fonts through that loop. The last test also draws on the loop's canvas and
 * reads the window's surface back.
 */
#include "engine/render/fonts.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/runtime/loop.h"

namespace engine {
namespace {

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop = std::make_unique<Loop>(Window::open({.width = 200, .height = 100, .headless = true}).value(), Assets::fromProgram(),
                                  clock);
  }
  Fonts& fonts() { return loop->fonts(); }
  // Declared before the loop that is given it, so it is destroyed after the loop.
  FakeClock clock;
  std::unique_ptr<Loop> loop;
};

TEST_F(FontsTest, ManifestNamesTheGameFamilies) {
  EXPECT_TRUE(fonts().hasFamily("Pixel"));
  EXPECT_TRUE(fonts().hasFamily("Destroy"));
  EXPECT_EQ(fonts().defaultFamily(), "Pixel");
}

TEST_F(FontsTest, MeasuresAndWrapsWithinAWidth) {
  TextStyle style{.family = "Pixel", .size = 16};
  const TextLayout& one = fonts().layout("Do you want to leave the mountain now?", style);
  ASSERT_EQ(one.lines.size(), 1u);
  EXPECT_GT(one.size.width, 200);
  EXPECT_GT(one.lineHeight, 15);
  // Copied out, so the comparisons below do not lean on the first reference after another layout
  // call.
  float oneWidth = one.size.width, oneHeight = one.size.height;
  const TextLayout& wrapped = fonts().layout("Do you want to leave the mountain now?", style, 120.f);
  EXPECT_GT(wrapped.lines.size(), 1u);
  EXPECT_LE(wrapped.size.width, 120);
  // The space at the break is not kept at the line's end.
  EXPECT_EQ(wrapped.lines.front().text, "Do you want to");
  EXPECT_GT(wrapped.size.height, oneHeight);
  EXPECT_LT(wrapped.size.width, oneWidth);
  // A word wider than the line is cut between characters, never inside one.
  const TextLayout& cut = fonts().layout("ÄÖÜäöüßÄÖÜäöüß", style, 40.f);
  EXPECT_GT(cut.lines.size(), 1u);
  // The pieces joined must give back the whole word: a cut drops nothing and adds no hyphen.
  std::string joined;
  for (const auto& l : cut.lines) {
    EXPECT_LE(l.width, 40);
    joined += l.text;
  }
  EXPECT_EQ(joined, "ÄÖÜäöüßÄÖÜäöüß");
  // The empty line between two breaks counts: "a", "", "b".
  EXPECT_EQ(fonts().layout("a\n\nb", style).lines.size(), 3u);
}

TEST_F(FontsTest, ShrinkToFitStopsAtTheMinimum) {
  TextStyle style{.family = "Destroy", .size = 28};
  const TextLayout& roomy = fonts().fit("Simple", style, 12, {250, 60}, false);
  EXPECT_EQ(roomy.style.size, 28);
  EXPECT_FALSE(roomy.overflows);
  const TextLayout& tight = fonts().fit("Simple", style, 12, {40, 60}, false);
  EXPECT_LT(tight.style.size, 28);
  EXPECT_GE(tight.style.size, 12);
  EXPECT_LE(tight.size.width, 40);
  // Five pixels cannot hold the word even at size 12, so the size stops there and the overflow is
  // reported.
  const TextLayout& tooSmall = fonts().fit("Simple", style, 12, {5, 60}, false);
  EXPECT_EQ(tooSmall.style.size, 12);
  EXPECT_TRUE(tooSmall.overflows);
}

TEST_F(FontsTest, CachedLayoutIsReusedAndTextIsDrawn) {
  TextStyle style{.size = 20, .color = colors::white};
  const TextLayout* first = &fonts().layout("Orvanta", style);
  // Compares addresses, since an equal but newly made layout would not show reuse.
  EXPECT_EQ(first, &fonts().layout("Orvanta", style));
  loop->canvas().begin(1, colors::black);
  loop->canvas().drawText(*first, {10, 10});
  SDL_Surface* s = loop->window().surface();
  int lit = 0;
  // Scans from where the text was drawn; the pitch is in bytes, hence the division by 4 to step in
  // whole pixels.
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 10 + int(first->size.width); ++x) lit += (static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFF) > 128;
  EXPECT_GT(lit, 20);
}

}  // namespace
}  // namespace engine
