/*
 * Flattens cells cut from one picture into a single new image of the requested size. Each layer is
 * stretched over the whole output, turned by quarter turns if asked, and blended in the order
 * given, so later layers lie on top. The work is done pixel by pixel on surfaces in memory before
 * an Image is made of the result.
 */
#include "engine/world/baked_image.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace engine::world {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Rows are found in bytes through pitch, as SDL may pad them; x is then counted in whole pixels.
// The coordinates are not checked here.
std::uint32_t pixelAt(const SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Source-over of two ARGB8888 pixels.
std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
  std::uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  std::uint32_t da = dst >> 24;
  std::uint32_t outA = sa + da * (255 - sa) / 255;
  if (outA == 0) return 0;
  auto channel = [&](int shift) {
    std::uint32_t sc = (src >> shift) & 0xFF, dc = (dst >> shift) & 0xFF;
    // Colours are not premultiplied, so the weighted sum is divided by the resulting alpha. White
    // at alpha 128 over opaque black gives 255 * 128 / 255 = 128.
    return ((sc * sa + dc * da * (255 - sa) / 255) / outA) & 0xFF;
  };
  return (outA << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

Result<std::shared_ptr<Image>> bakeImage(Images& images, std::string_view asset, int width, int height,
                                         std::span<const CellLayer> layers) {
  using R = Result<std::shared_ptr<Image>>;
  // The picture is read once and kept by the image cache, however many images are baked.
  auto loaded = images.load(asset, Smoothing::nearest);
  if (!loaded) return R::error(loaded.error());
  const SDL_Surface* source = loaded.value()->pixels();
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888 || !out) {
    return R::error("cannot bake " + std::string(asset) + ": " + SDL_GetError());
  }
  SDL_FillRect(out.get(), nullptr, 0);
  for (const CellLayer& layer : layers) {
    if (layer.x < 0 || layer.y < 0 || layer.x + layer.width > source->w || layer.y + layer.height > source->h) {
      return R::error("a cell lies outside " + std::string(asset));
    }
    // In C++ -1 % 4 is -1; adding 4 and reducing again makes it 3 turns.
    int turns = ((layer.quarterTurns % 4) + 4) % 4;
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < width; ++x) {
        // Undo the clockwise turn: the output point in unit square coordinates, turned back.
        double u = (x + 0.5) / width, v = (y + 0.5) / height, su = u, sv = v;
        switch (turns) {
          // After one turn the output's top-left (0, 0) reads the cell's bottom-left (0, 1).
          case 1: su = v, sv = 1 - u; break;
          case 2: su = 1 - u, sv = 1 - v; break;
          case 3: su = 1 - v, sv = u; break;
          default: break;
        }
        int sx = layer.x + std::min(layer.width - 1, int(su * layer.width));
        int sy = layer.y + std::min(layer.height - 1, int(sv * layer.height));
        row[x] = over(row[x], pixelAt(source, sx, sy));
      }
    }
  }
  // release() gives up ownership, so the deleter does not free the surface handed to the Image.
  return R::ok(std::make_shared<Image>(images.device(), out.release(), Smoothing::nearest));
}

}  // namespace engine::world
