/*
 * Checks the drag rules with hand-fed points, a ring radius of 48 and a vanishing distance of 196:
 * the direction sent, the knob's place and when the circles show.
 */
#include "field/drag_control.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

TEST(DragControl, WalksInTheDragDirectionWithTheKnobHeldInTheRing) {
  DragControl drag(48, 196);
  EXPECT_EQ(drag.update({10, 10}), std::nullopt);  // no drag under way

  drag.start({100, 100});
  EXPECT_TRUE(drag.circlesShown());

  auto near = drag.update({110, 100});
  ASSERT_TRUE(near);
  EXPECT_EQ(near->move, (Vec2{1, 0}));
  EXPECT_EQ(near->knob, (Vec2{110, 100}));
  EXPECT_FALSE(near->tooFar);

  auto far = drag.update({100, 250});  // beyond the ring, within the vanishing distance
  EXPECT_EQ(far->move, (Vec2{0, 1}));
  // The offset (0, 150) is cut to the ring's 48, so the knob stops at y = 100 + 48.
  EXPECT_EQ(far->knob, (Vec2{100, 148}));
  EXPECT_FALSE(far->tooFar);

  auto diagonal = drag.update({130, 140});
  // Offset (30, 40) has length 50: direction (0.6, 0.8), knob x = 100 + 0.6 * 48 = 128.8.
  EXPECT_DOUBLE_EQ(diagonal->move.x, 0.6);
  EXPECT_DOUBLE_EQ(diagonal->move.y, 0.8);
  EXPECT_DOUBLE_EQ(diagonal->knob.x, 128.8);

  // No offset, no direction: the move is zero.
  EXPECT_EQ(drag.update({100, 100})->move, Vec2{});
}

TEST(DragControl, TooFarHidesTheCirclesButKeepsWalkingUntilTheDragEnds) {
  DragControl drag(48, 196);
  drag.start({0, 0});

  auto gone = drag.update({-300, 0});
  EXPECT_TRUE(gone->tooFar);
  EXPECT_EQ(gone->move, (Vec2{-1, 0}));
  EXPECT_FALSE(drag.circlesShown());
  EXPECT_TRUE(drag.update({-300, 10})->tooFar);  // every update out there stops first

  auto back = drag.update({-20, 0});  // back inside: still walking, circles stay away
  EXPECT_FALSE(back->tooFar);
  EXPECT_EQ(back->move, (Vec2{-1, 0}));
  EXPECT_FALSE(drag.circlesShown());

  drag.end();
  EXPECT_FALSE(drag.dragging());
  EXPECT_EQ(drag.update({-20, 0}), std::nullopt);

  // Only start shows the circles again.
  drag.start({5, 5});
  EXPECT_TRUE(drag.circlesShown());
}

}  // namespace
}  // namespace orvanta
