#include "engine/render/images.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <span>

#include "engine/runtime/shared_library.h"
#include "image_decoder.h"
#include "mapped_bitmap.h"

namespace engine {

namespace {

// Its address tells where the engine's library is: the decoder's sits beside it.
void inTheEngine() {}

// The decoder library, opened on the first picture it has to decode and kept from then on.
Result<DecodeImage> decoder() {
  static const Result<DecodeImage> found = [] {
    auto decode = SharedLibrary::keptFunction<DecodeImage>(reinterpret_cast<const void*>(&inTheEngine),
                                                           ORVANTA_IMAGE_DECODER_LIBRARY, kDecodeImage);
    if (!decode) return Result<DecodeImage>::error("the image library could not be loaded: " + decode.error());
    return decode;
  }();
  return found;
}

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

Image::Image(RenderDevice& device, SDL_Surface* surface, Smoothing smoothing, std::shared_ptr<void> pixelStore)
    : device_(device),
      pixelStore_(std::move(pixelStore)),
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

const Image* Image::silhouette() const {
  if (!silhouette_) {
    SDL_Surface* shape = SDL_DuplicateSurface(surface_);
    if (!shape) return nullptr;
    forEachRow(shape, [](std::span<Uint32> row) {
      for (Uint32& pixel : row) pixel |= 0x00FFFFFFu;
    });
    silhouette_ = std::make_unique<Image>(device_, shape, smoothing_);
  }
  return silhouette_.get();
}

SDL_Texture* Image::mirrored() const {
  if (!mirrored_) mirrored_ = changedCopy([](std::span<Uint32> row) { std::reverse(row.begin(), row.end()); });
  return mirrored_.get();
}

void Image::dropLeastRecentScaled() const {
  scaled_.erase(scaledUse_.back());
  scaledUse_.pop_back();
}

namespace {

// No one copy is made larger: it alone would fill the device's budget for copies.
constexpr std::size_t kMostCopyBytes = std::size_t(32) << 20;

bool insideOf(const Image::Part& part, int width, int height) {
  return part.x >= 0 && part.y >= 0 && part.w > 0 && part.h > 0 && part.x + part.w <= width &&
         part.y + part.h <= height;
}

// The part scaled to w x h, mirrored when asked, turned `degrees` clockwise about its
// middle, by nearest neighbour: each pixel of the turned box takes the source pixel under
// its centre, and those outside the part are see-through.
SDL_Surface* turnedCopy(const SDL_Surface* source, Image::Part part, int w, int h, float degrees, bool mirror) {
  double radians = double(degrees) * std::numbers::pi / 180, c = std::cos(radians), s = std::sin(radians);
  // A hair under whole pixels, so that a quarter turn keeps its exact size.
  int outW = std::max(1, int(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-3)));
  int outH = std::max(1, int(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-3)));
  if (std::size_t(outW) * std::size_t(outH) * 4 > kMostCopyBytes) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  for (int y = 0; y < outH; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    double dy = y + 0.5 - outH / 2.0;
    for (int x = 0; x < outW; ++x) {
      double dx = x + 0.5 - outW / 2.0;
      // Turned back into the scaled part's own box.
      double u = c * dx + s * dy + w / 2.0, v = -s * dx + c * dy + h / 2.0;
      if (u < 0 || v < 0 || u >= w || v >= h) {
        row[x] = 0;
        continue;
      }
      int sx = std::min(part.w - 1, int(u * part.w / w)), sy = std::min(part.h - 1, int(v * part.h / h));
      if (mirror) sx = part.w - 1 - sx;
      const auto* from = static_cast<const Uint8*>(source->pixels) + (part.y + sy) * source->pitch;
      row[x] = reinterpret_cast<const Uint32*>(from)[part.x + sx];
    }
  }
  return out;
}

}  // namespace

template <class Make>
Image::Turned Image::keptCopy(const ScaledKey& key, Make make) const {
  // A copy pays only for a size that comes back (a sprite's cells, frame after frame), not
  // for one passing by (an animated zoom): the first time a size is asked for it is only
  // noted. The copies of all images together keep within the device's budget, the least
  // recently used going first, so the copies in use stay and no frame has to make them all
  // again. A copy let go, or lost with the device, is made again the next time it is drawn:
  // its size stays known here, past a bound on the sizes noted, the least recent first.
  constexpr std::size_t kMostSizes = 512;
  auto it = scaled_.find(key);
  if (it == scaled_.end()) {
    scaledUse_.push_front(key);
    scaled_.emplace(key, Scaled{{}, 0, 0, scaledUse_.begin()});
    while (scaled_.size() > kMostSizes) dropLeastRecentScaled();
    return {};
  }
  Scaled& kept = it->second;
  scaledUse_.splice(scaledUse_.begin(), scaledUse_, kept.use);
  if (kept.texture) {
    device_.usedCopy(kept.texture);
    return {kept.texture.get(), kept.width, kept.height};
  }

  SDL_Surface* out = make();
  if (!out) return {};
  kept.texture = textureOf(device_, out, smoothing_);
  kept.width = out->w, kept.height = out->h;
  SDL_FreeSurface(out);
  if (!kept.texture) return {};
  device_.keepCopy(kept.texture, std::size_t(kept.width) * std::size_t(kept.height) * 4);
  return {kept.texture.get(), kept.width, kept.height};
}

SDL_Texture* Image::scaledPart(Part part, int width, int height, bool mirror) const {
  if (!surface_ || !insideOf(part, width_, height_) || width <= 0 || height <= 0) return nullptr;
  return keptCopy({part, width, height, mirror, 0.f}, [&]() -> SDL_Surface* {
    if (std::size_t(width) * std::size_t(height) * 4 > kMostCopyBytes) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_Rect from{part.x, part.y, part.w, part.h}, to{0, 0, width, height};
    SDL_BlendMode kept = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface_, &kept);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    int failed = smoothing_ == Smoothing::nearest ? SDL_BlitScaled(surface_, &from, out, &to)
                                                  : SDL_SoftStretchLinear(surface_, &from, out, &to);
    SDL_SetSurfaceBlendMode(surface_, kept);
    if (failed != 0) {
      SDL_FreeSurface(out);
      return nullptr;
    }
    if (mirror) forEachRow(out, [](std::span<Uint32> row) { std::reverse(row.begin(), row.end()); });
    return out;
  }).texture;
}

Image::Part Image::visiblePart(Part part) const {
  if (opaque_ || !surface_ || !insideOf(part, width_, height_)) return part;
  // Bounded for pictures drawn in parts of many sizes; a sprite sheet has a few dozen.
  constexpr std::size_t kMostParts = 1024;
  if (visible_.size() >= kMostParts && !visible_.contains(part)) visible_.clear();
  auto [kept, fresh] = visible_.try_emplace(part, part);
  if (!fresh) return kept->second;
  int left = part.x + part.w, right = part.x - 1, top = part.y + part.h, bottom = part.y - 1;
  for (int y = part.y; y < part.y + part.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    for (int x = part.x; x < part.x + part.w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  kept->second = right < left ? Part{part.x, part.y, 0, 0} : Part{left, top, right - left + 1, bottom - top + 1};
  return kept->second;
}

void Image::forgetCopies() const {
  scaled_.clear();
  scaledUse_.clear();
}

Image::Turned Image::turnedPart(Part part, int width, int height, float degrees, bool mirror) const {
  if (!surface_ || !insideOf(part, width_, height_) || width <= 0 || height <= 0) return {};
  return keptCopy({part, width, height, mirror, degrees},
                  [&] { return turnedCopy(surface_, part, width, height, degrees, mirror); });
}

void Images::forgetCopies() const {
  for (const auto& [key, image] : cache_) {
    if (image) image.value()->forgetCopies();
  }
}

Result<std::shared_ptr<Image>> Images::load(std::string_view name, Smoothing smoothing) {
  auto key = std::make_pair(std::string(name), smoothing);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto path = assets_.find(name);
  Result<std::shared_ptr<Image>> result = Result<std::shared_ptr<Image>>::error(path.error());
  if (path) {
    if (auto mapped = mapBitmap(path.value())) {
      result = Result<std::shared_ptr<Image>>::ok(
          std::make_shared<Image>(device_, mapped->surface, smoothing, std::move(mapped->mapping)));
    } else if (auto decode = decoder(); !decode) {
      result = Result<std::shared_ptr<Image>>::error("cannot read image \"" + std::string(name) + "\": " + decode.error());
    } else if (SDL_Surface* surface = decode.value()(path.value().string().c_str())) {
      result = Result<std::shared_ptr<Image>>::ok(std::make_shared<Image>(device_, surface, smoothing));
    } else {
      result = Result<std::shared_ptr<Image>>::error("cannot read image \"" + std::string(name) + "\": " + SDL_GetError());
    }
  }
  // Failures are remembered too: a missing file is reported once, not every frame.
  if (!result) std::fprintf(stderr, "images: %s\n", result.error().c_str());
  return cache_.emplace(std::move(key), std::move(result)).first->second;
}

}  // namespace engine
