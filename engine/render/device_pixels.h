// Where a draw lands on the device, as the canvas and its software-renderer shortcuts both
// need it: places rounded to whole pixels, and a transform read as a turn.
#pragma once

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/render/geometry.h"

namespace engine {

// The nearest whole pixel, halves rounded up on both sides of zero: a picture placed half a
// pixel off keeps its width where it crosses the screen's left or top edge, and is copied
// there instead of stretched by a pixel (the ground's chunks, as the camera walks).
inline float wholePixel(float v) { return std::floor(v + 0.5f); }

// A turn, an even scale and maybe a mirror, as the renderer's turned copy takes them.
struct Turn {
  float scale;
  double degrees;  // clockwise
  bool mirrored;   // left to right, before the turn
};

// None for a skewing transform.
inline std::optional<Turn> turnOf(const Transform& t) {
  float det = t.a * t.d - t.b * t.c;
  float ra = det < 0 ? -t.a : t.a, rb = det < 0 ? -t.b : t.b;
  if (std::abs(ra - t.d) >= 1e-4f || std::abs(rb + t.c) >= 1e-4f) return std::nullopt;
  return Turn{std::sqrt(ra * ra + rb * rb), std::atan2(double(rb), double(ra)) * 180.0 / std::numbers::pi, det < 0};
}

}  // namespace engine
