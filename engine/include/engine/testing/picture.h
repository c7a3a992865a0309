// Pictures for screen tests: a copy of what the headless window shows, saved and loaded
// as PNG, and compared with a golden picture within a small tolerance (fonts and
// anti-aliasing may differ by a shade between machines).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/geometry.h"

struct SDL_Surface;

namespace engine::testing {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // row by row

  Color at(int x, int y) const;
  bool savePng(const std::filesystem::path& path) const;
  static std::optional<Picture> loadPng(const std::filesystem::path& path);
  // A copy of the pixels of a surface of any format; none if it cannot be read.
  static std::optional<Picture> of(SDL_Surface* surface);
};

struct Tolerance {
  int channel = 24;          // a pixel differs when a channel is further apart than this
  double fraction = 0.005;   // the share of differing pixels allowed
};

struct Comparison {
  bool matches = false;
  double differing = 0;  // share of pixels that differ
  std::string message;
};

// Compares with the golden PNG. With ORVANTA_UPDATE_GOLDENS set in the environment the
// golden is (re)written from `actual` instead. A mismatch saves the actual picture beside
// the golden as "<name>.actual.png" to look at.
Comparison compareWithGolden(const Picture& actual, const std::filesystem::path& golden, Tolerance tolerance = {});

}  // namespace engine::testing
