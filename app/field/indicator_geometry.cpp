#include "field/indicator_geometry.h"

#include <cmath>
#include <numbers>

namespace orvanta {

namespace {
constexpr double pi = std::numbers::pi;
// How far inside the screen edges an arrow sits.
constexpr double inset = 32;
}  // namespace

bool onScreen(Vec2 point, Vec2 centre, Vec2 viewport) {
  return centre.x - viewport.x / 2 <= point.x && point.x <= centre.x + viewport.x / 2 &&
         centre.y - viewport.y / 2 <= point.y && point.y <= centre.y + viewport.y / 2;
}

double diagonalAngle(Vec2 viewport) { return std::atan(viewport.x / viewport.y); }

double indicatorAngle(Vec2 target, Vec2 centre) {
  // Clockwise from up: x to the right is "sine", up (negative y) is "cosine". A target
  // level with the centre on its left is due west, 3 pi / 2.
  double a = std::atan2(target.x - centre.x, centre.y - target.y);
  if (a > 2 * pi) a -= 2 * pi;
  if (a <= 0) a += 2 * pi;
  return a;
}

Vec2 indicatorPlace(double a, Vec2 centre, Vec2 viewport, double diagonal) {
  double halfW = viewport.x / 2 - inset, halfH = viewport.y / 2 - inset;
  if (a <= diagonal || a >= 2 * pi - diagonal) return centre + Vec2{halfH * std::tan(a), -halfH};
  if (a <= pi - diagonal) return centre + Vec2{halfW, -halfW / std::tan(a)};
  if (a <= pi + diagonal) return centre + Vec2{-halfH * std::tan(a), halfH};
  return centre + Vec2{-halfW, halfW / std::tan(a)};
}

}  // namespace orvanta
