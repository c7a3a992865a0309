// Images baked once from cells of a picture: every layer's cell is scaled (nearest
// neighbour, for pixel art) to the whole image, turned clockwise by quarter turns and laid
// over the layers before it. Drawing the baked image is then one plain copy per frame
// instead of a scale and a turn per layer.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/render/images.h"

namespace engine::world {

struct CellLayer {
  int x = 0;  // the cell in the picture, in pixels
  int y = 0;
  int width = 0;
  int height = 0;
  int quarterTurns = 0;
};

Result<std::shared_ptr<Image>> bakeImage(Images& images, std::string_view asset, int width, int height,
                                         std::span<const CellLayer> layers);

}  // namespace engine::world
