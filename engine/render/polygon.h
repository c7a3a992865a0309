// Outlines as lists of points, and the maths the canvas fills and strokes them with: the
// shapes' outlines, an outline moved outwards or inwards (for soft edges and strokes),
// and a polygon cut into triangles. Pure functions, no drawing.
#pragma once

#include <vector>

#include "engine/render/geometry.h"

namespace engine {

// The area the outline encloses: positive when the outline runs clockwise on screen (y down), negative
// the other way round, 0 for fewer than three points.
float signedArea(const std::vector<Point>& outline);

// The outline moved `distance` outwards (inwards when negative), for an outline whose
// signedArea has the sign of `orientation` (1 or -1). Corners are mitred; very sharp ones
// are limited so that a star's tips do not shoot out.
std::vector<Point> offsetPolygon(const std::vector<Point>& outline, float distance, float orientation);

// The triangles of a simple polygon as index triples into `outline`: a fan when it is
// convex, ear clipping otherwise, and a fan again for what is left of an outline that
// crosses itself. Nothing for fewer than three points.
std::vector<int> triangulate(const std::vector<Point>& outline);

// Outlines of shapes, clockwise on screen, with arcs cut into segments that stray at most
// `tolerance` from the true curve (up to 64 segments a quarter turn).
std::vector<Point> roundedRectPath(const Rect& r, float radius, float tolerance = 0.25f);
std::vector<Point> circlePath(Point center, float radius, float tolerance = 0.25f);

}  // namespace engine
