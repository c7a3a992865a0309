// Plain geometry and colour values shared by the canvas and the view toolkit.
// Logical pixels, y grows downwards.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Small value types for positions, boxes, colours and affine maps, copied freely and sharing no
// state. Transforms are built by the static makers, chained with the product and then applied to
// points. Equality compares floats exactly, so results reached by different arithmetic may differ.
struct Point {
  float x = 0;
  float y = 0;
  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Point, Point) = default;
};

struct Size {
  float width = 0;
  float height = 0;
  friend bool operator==(Size, Size) = default;
};

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float right() const { return x + width; }
  float bottom() const { return y + height; }
  Point center() const { return {x + width / 2, y + height / 2}; }
  // Left and top edges are inside, right and bottom outside, so a point on an edge two boxes share
  // belongs to one, and an empty box contains nothing.
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
  Rect intersect(const Rect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Boxes that miss each other give a zero size, not a negative one: spans 0..10 and 20..30 give
    // x 20, width 0.
    return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  static constexpr Color rgb(std::uint32_t hex) {
    return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), 255};
  }
  // Alpha is the top byte, so a plain six-digit value comes out fully transparent.
  static constexpr Color argb(std::uint32_t hex) {
    return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), std::uint8_t(hex >> 24)};
  }
  // Replaces the alpha instead of multiplying it; 0.5 gives 127.5, rounded to 128.
  Color withOpacity(float opacity) const {
    return {r, g, b, std::uint8_t(std::lround(std::clamp(opacity, 0.f, 1.f) * 255))};
  }
  friend bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color transparent{0, 0, 0, 0};
inline constexpr Color black{0, 0, 0, 255};
inline constexpr Color white{255, 255, 255, 255};
inline constexpr Color red{0xF4, 0x43, 0x36, 255};
inline constexpr Color green{0x4C, 0xAF, 0x50, 255};
inline constexpr Color blue{0x21, 0x96, 0xF3, 255};
inline constexpr Color brown{0x79, 0x55, 0x48, 255};
inline constexpr Color grey{0x9E, 0x9E, 0x9E, 255};
}  // namespace colors

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Transform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // With y downwards, positive angles turn clockwise: a quarter turn takes (1, 0) to (0, 1).
  static Transform rotation(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // this ∘ o: apply o first, then this.
  Transform operator*(const Transform& o) const {
    // Order matters: translation(10, 0) * scaling(2, 2) takes (1, 1) to (12, 2), the reverse to
    // (22, 2).
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Transform inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane cannot be undone; the identity is returned.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // How much lengths grow, on average: picks glyph and shape resolution.
  float scale() const { return std::sqrt(std::abs(a * d - b * c)); }
  // Exact test: mirroring passes, a quarter turn does not.
  bool axisAligned() const { return b == 0 && c == 0; }
};

}  // namespace engine
