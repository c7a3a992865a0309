// Where the off-screen arrows go. An arrow sits on the screen's edge, 32 units in, where
// the line from the screen's centre toward its target leaves the screen, and it points
// along that line. Angles are radians, clockwise from straight up, in (0, 2 pi]. All
// points are in world units; the screen is the camera's view.
#pragma once

#include "field/geometry.h"

namespace orvanta {

// Whether `point` lies on the screen centred on `centre` (the camera's centre) with size
// `viewport`, edges included. Arrows are for what does not.
bool onScreen(Vec2 point, Vec2 centre, Vec2 viewport);

// The angle between the screen's centre and its top-right corner, seen from straight up.
double diagonalAngle(Vec2 viewport);

// The direction from `centre` to `target`, in (0, 2 pi]: straight up is 2 pi, straight
// right pi / 2, straight down pi, straight left 3 pi / 2. A target at the centre itself
// counts as straight up.
double indicatorAngle(Vec2 target, Vec2 centre);

// Where the arrow of direction `angle` sits on the rectangle 32 units inside the screen
// edges, for a screen of `viewport` centred on `centre` (`diagonal` = diagonalAngle).
Vec2 indicatorPlace(double angle, Vec2 centre, Vec2 viewport, double diagonal);

}  // namespace orvanta
