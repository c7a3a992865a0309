#include "engine/render/images.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

namespace engine {

namespace {
bool everyPixelOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (f->Amask == 0) return f->palette == nullptr && !SDL_HasColorKey(surface);
  if (f->BytesPerPixel != 4) return false;
  SDL_LockSurface(surface);
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & f->Amask) != f->Amask) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

// One pixel layout for every kept surface, so copies made from it need no conversion.
SDL_Surface* inArgb(SDL_Surface* surface) {
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!converted) return surface;
  SDL_FreeSurface(surface);
  return converted;
}

// A texture of the pixels, blending, scaled as the image asks.
DeviceTexture textureOf(RenderDevice& device, SDL_Surface* pixels, Smoothing smoothing) {
  SDL_Texture* texture = pixels ? SDL_CreateTextureFromSurface(device.renderer(), pixels) : nullptr;
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smoothing == Smoothing::nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  return DeviceTexture(device, texture);
}

// Every row of an ARGB8888 surface, as a span of pixels.
template <class EachRow>
void forEachRow(SDL_Surface* pixels, EachRow each) {
  for (int y = 0; y < pixels->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
    each(std::span<Uint32>(row, std::size_t(pixels->w)));
  }
}

}  // namespace

Image::Image(RenderDevice& device, SDL_Surface* surface, Smoothing smoothing)
    : device_(device),
      surface_(inArgb(surface)),
      smoothing_(smoothing),
      opaque_(everyPixelOpaque(surface_)),
      width_(surface_->w),
      height_(surface_->h) {
  texture_ = textureOf(device_, surface_, smoothing);
}

Image::~Image() {
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Image::texture() const {
  if (!texture_) texture_ = textureOf(device_, surface_, smoothing_);
  return texture_.get();
}

template <class ChangeRow>
DeviceTexture Image::changedCopy(ChangeRow change) const {
  SDL_Surface* copy = SDL_DuplicateSurface(surface_);
  if (!copy) return {};
  forEachRow(copy, change);
  DeviceTexture texture = textureOf(device_, copy, smoothing_);
  SDL_FreeSurface(copy);
  return texture;
}

SDL_Texture* Image::silhouette() const {
  if (!silhouette_) {
    silhouette_ = changedCopy([](std::span<Uint32> row) {
      for (Uint32& pixel : row) pixel |= 0x00FFFFFFu;
    });
  }
  return silhouette_.get();
}

SDL_Texture* Image::mirrored() const {
  if (!mirrored_) mirrored_ = changedCopy([](std::span<Uint32> row) { std::reverse(row.begin(), row.end()); });
  return mirrored_.get();
}

void Image::dropLeastRecentScaled() const {
  const ScaledKey& key = scaledUse_.back();
  auto it = scaled_.find(key);
  if (it->second.texture) {
    const auto& [part, width, height, mirror] = key;
    scaledBytes_ -= std::size_t(width) * std::size_t(height) * 4;
  }
  scaled_.erase(it);
  scaledUse_.pop_back();
}

SDL_Texture* Image::scaledPart(Part part, int width, int height, bool mirror) const {
  if (!surface_ || part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0 || part.x + part.w > width_ ||
      part.y + part.h > height_ || width <= 0 || height <= 0) {
    return nullptr;
  }
  // A copy pays only for a size that comes back (a sprite's cells, frame after frame), not
  // for one passing by (an animated zoom): the first time a size is asked for it is only
  // noted. Past a bound on sizes or bytes, the sizes used least recently go, one at a
  // time, so the copies in use stay and no frame has to make them all again.
  constexpr std::size_t kMostSizes = 512;
  constexpr std::size_t kMostBytes = std::size_t(32) << 20;
  if (scaledLosses_ != device_.losses()) {
    // The device lost the copies: they are counted afresh as they are asked for again.
    scaled_.clear();
    scaledUse_.clear();
    scaledBytes_ = 0;
    scaledLosses_ = device_.losses();
  }
  const ScaledKey key{part, width, height, mirror};
  auto it = scaled_.find(key);
  if (it == scaled_.end()) {
    scaledUse_.push_front(key);
    scaled_.emplace(key, Scaled{{}, scaledUse_.begin()});
    while (scaled_.size() > kMostSizes) dropLeastRecentScaled();
    return nullptr;
  }
  scaledUse_.splice(scaledUse_.begin(), scaledUse_, it->second.use);
  if (it->second.texture) return it->second.texture.get();

  const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
  if (bytes > kMostBytes) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  DeviceTexture texture;
  if (out) {
    SDL_Rect from{part.x, part.y, part.w, part.h}, to{0, 0, width, height};
    SDL_BlendMode kept = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface_, &kept);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    int failed = smoothing_ == Smoothing::nearest ? SDL_BlitScaled(surface_, &from, out, &to)
                                                  : SDL_SoftStretchLinear(surface_, &from, out, &to);
    SDL_SetSurfaceBlendMode(surface_, kept);
    if (failed == 0) {
      if (mirror) forEachRow(out, [](std::span<Uint32> row) { std::reverse(row.begin(), row.end()); });
      texture = textureOf(device_, out, smoothing_);
    }
  }
  if (out) SDL_FreeSurface(out);
  if (!texture) return nullptr;
  it->second.texture = std::move(texture);
  SDL_Texture* made = it->second.texture.get();
  scaledBytes_ += bytes;
  // The new copy is the most recent: the least recent go until the bytes fit.
  while (scaledBytes_ > kMostBytes) dropLeastRecentScaled();
  return made;
}

Result<std::shared_ptr<Image>> Images::load(std::string_view name, Smoothing smoothing) {
  auto key = std::make_pair(std::string(name), smoothing);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto path = assets_.find(name);
  Result<std::shared_ptr<Image>> result = Result<std::shared_ptr<Image>>::error(path.error());
  if (path) {
    if (SDL_Surface* surface = IMG_Load(path.value().string().c_str())) {
      result = Result<std::shared_ptr<Image>>::ok(std::make_shared<Image>(device_, surface, smoothing));
    } else {
      result = Result<std::shared_ptr<Image>>::error("cannot read image \"" + std::string(name) + "\": " + IMG_GetError());
    }
  }
  // Failures are remembered too: a missing file is reported once, not every frame.
  if (!result) std::fprintf(stderr, "images: %s\n", result.error().c_str());
  return cache_.emplace(std::move(key), std::move(result)).first->second;
}

}  // namespace engine
