// Layer: a picture the canvas paints once and shows on many frames, for what stays the
// same while the rest moves (the field's ground under a walking player). Painting goes
// off screen into the layer; showing it is then one copy per frame.
//
// The picture lives on the graphics device at the scale it was painted at. Some devices
// lose such pictures (a Direct3D device reset); the canvas notices, and needsPaint() is
// true again, as it is after a change of size or scale.
#pragma once

#include <cstdint>

#include "engine/render/geometry.h"

struct SDL_Texture;

namespace engine {

class Layer {
 public:
  Layer() = default;
  ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // Asks for the next needsPaint() to be true, as when what the layer shows has changed.
  void invalidate() { painted_ = false; }

 private:
  friend class Canvas;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;  // device pixels
  int height_ = 0;
  Size size_{};      // logical pixels painted
  float scale_ = 0;  // device pixels per unit of the layer's logical size
  std::uint64_t deviceGeneration_ = 0;
  bool opaque_ = false;
  bool painted_ = false;
};

}  // namespace engine
