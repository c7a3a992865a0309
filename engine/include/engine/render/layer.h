// Layer: a picture the canvas paints once and shows on many frames, for what stays the
// same while the rest moves (the field's ground under a walking player). Painting goes
// off screen into the layer; showing it is then one copy per frame.
//
// The picture lives on the graphics device at the scale it was painted at. A device that
// loses it (see render_device.h) leaves the layer empty, and needsPaint() is true again,
// as it is after a change of size or scale.
#pragma once

#include "engine/render/geometry.h"
#include "engine/render/render_device.h"

namespace engine {

class Layer {
 public:
  Layer() = default;
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // Asks for the next needsPaint() to be true, as when what the layer shows has changed.
  void invalidate() { painted_ = false; }
  // For pixel art: keeps the picture at the art's own resolution, `texelsPerUnit` texels
  // per logical pixel (never finer than the screen), shown enlarged without smoothing, so
  // the screen looks the same. A GPU then reads a few texels again and again instead of a
  // fresh one for every pixel: a layer under the whole screen costs about half as much on
  // a GL driver that draws on the CPU. The CPU's renderer enlarges a picture several times
  // slower than it copies one, so there the layer keeps the screen's resolution.
  void keepAtArtResolution(float texelsPerUnit) {
    artScale_ = texelsPerUnit;
    painted_ = false;
  }

 private:
  friend class Canvas;
  DeviceTexture texture_;
  int width_ = 0;  // device pixels
  int height_ = 0;
  Size size_{};      // logical pixels painted
  float scale_ = 0;  // device pixels per unit of the layer's logical size
  float artScale_ = 0;  // texels per unit for pixel art kept at its own resolution; 0: none
  bool opaque_ = false;
  bool painted_ = false;
};

}  // namespace engine
