// DiscPicture: a filled circle kept as a picture of the device pixels it covers, its
// colour and alpha in the pixels themselves, with the same soft one-pixel edge a filled
// circle has. Showing it is a plain blended copy: no polygon of small blended triangles
// (each through a scratch surface on the software renderer), and no per-draw fade, which
// the software renderer blends several times slower than pixels that carry their own
// alpha.
//
// The picture is made on the CPU, and made again only when the radius in device pixels
// or the colour changes: on the software renderer a circle fading in steps (an
// explosion's warning) is made once a step; a GPU fades it as it draws (Canvas::fillCircle).
// It is an Image, so a device that loses its texture has it made again from the pixels on
// the next draw.
#pragma once

#include <memory>

#include "engine/render/geometry.h"
#include "engine/render/images.h"

namespace engine {

class DiscPicture {
 public:
  // The picture of a disc of `radius` device pixels in `color`, centred in a square of
  // side size(radius); null if it cannot be made.
  const Image* picture(RenderDevice& device, float radius, Color color);

  // The side of the square that holds a disc of `radius` device pixels and its soft edge.
  static int size(float radius);
  // How many pictures it has made so far.
  int made() const { return made_; }

 private:
  std::unique_ptr<Image> image_;
  float radius_ = 0;
  Color color_{};
  int made_ = 0;
};

}  // namespace engine
