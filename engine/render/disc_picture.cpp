#include "engine/render/disc_picture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Even, so a disc whose middle lies on a pixel corner is shown exactly there.
int DiscPicture::size(float radius) { return 2 * std::max(1, int(std::ceil(radius + 0.5f))); }

const Image* DiscPicture::picture(RenderDevice& device, float radius, Color color) {
  if (image_ && radius_ == radius && color_ == color) return image_.get();
  image_.reset();
  int n = size(radius);
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!pixels) return nullptr;
  // Each pixel is covered by how far its middle lies inside the edge, from fully half a
  // pixel in to not at all half a pixel out: the feather a filled circle has.
  const float middle = float(n) / 2, inner = std::max(0.f, radius - 0.5f), outer = radius + 0.5f;
  const Uint32 rgb = Uint32(color.r) << 16 | Uint32(color.g) << 8 | color.b;
  for (int y = 0; y < n; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
    float dy = float(y) + 0.5f - middle;
    for (int x = 0; x < n; ++x) {
      float dx = float(x) + 0.5f - middle, d2 = dx * dx + dy * dy;
      float cover = d2 <= inner * inner ? 1 : d2 >= outer * outer ? 0 : outer - std::sqrt(d2);
      row[x] = Uint32(std::lround(cover * float(color.a))) << 24 | rgb;
    }
  }
  image_ = std::make_unique<Image>(device, pixels, Smoothing::nearest);
  ++made_;
  radius_ = radius;
  color_ = color;
  return image_.get();
}

}  // namespace engine
