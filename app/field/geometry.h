// Plain 2D geometry of the field: points and sizes in world units (one unit is one logical
// screen pixel; y grows downwards). The field's rules are written over these so they can be
// tested without a window; the world converts at its edge.
#pragma once

#include <cmath>
#include <string>

#include "core/text_form.h"

namespace orvanta {

struct Vec2 {
  double x = 0;
  double y = 0;

  friend bool operator==(const Vec2&, const Vec2&) = default;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }

  double length() const { return std::hypot(x, y); }
  // The same direction at length 1; the zero vector stays zero.
  Vec2 unit() const {
    double l = length();
    return l == 0 ? Vec2{} : Vec2{x / l, y / l};
  }
};

// An axis-aligned rectangle by its edges.
struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

namespace text {
// "(3.0, -1.5)".
inline std::string of(Vec2 v) {
  std::string out = "(";
  out.append(of(v.x)).append(", ").append(of(v.y)).append(")");
  return out;
}
}  // namespace text

}  // namespace orvanta
