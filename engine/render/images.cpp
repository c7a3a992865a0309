#include "engine/render/images.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace engine {

Image::Image(SDL_Renderer* renderer, SDL_Surface* surface, Smoothing smoothing)
    : renderer_(renderer), surface_(surface), smoothing_(smoothing), width_(surface->w), height_(surface->h) {
  texture_ = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture_) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, smoothing == Smoothing::nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
}

Image::~Image() {
  if (silhouette_) SDL_DestroyTexture(silhouette_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Image::silhouette() const {
  if (silhouette_ || !surface_) return silhouette_;
  SDL_Surface* white = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!white) return nullptr;
  SDL_LockSurface(white);
  for (int y = 0; y < white->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(white->pixels) + y * white->pitch);
    for (int x = 0; x < white->w; ++x) row[x] |= 0x00FFFFFFu;
  }
  SDL_UnlockSurface(white);
  silhouette_ = SDL_CreateTextureFromSurface(renderer_, white);
  SDL_FreeSurface(white);
  if (silhouette_) {
    SDL_SetTextureBlendMode(silhouette_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(silhouette_, smoothing_ == Smoothing::nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  return silhouette_;
}

Result<std::shared_ptr<Image>> Images::load(std::string_view name, Smoothing smoothing) {
  auto key = std::make_pair(std::string(name), smoothing);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto path = assets_.find(name);
  Result<std::shared_ptr<Image>> result = Result<std::shared_ptr<Image>>::error(path.error());
  if (path) {
    if (SDL_Surface* surface = IMG_Load(path.value().string().c_str())) {
      result = Result<std::shared_ptr<Image>>::ok(std::make_shared<Image>(renderer_, surface, smoothing));
    } else {
      result = Result<std::shared_ptr<Image>>::error("cannot read image \"" + std::string(name) + "\": " + IMG_GetError());
    }
  }
  // Failures are remembered too: a missing file is reported once, not every frame.
  if (!result) std::fprintf(stderr, "images: %s\n", result.error().c_str());
  return cache_.emplace(std::move(key), std::move(result)).first->second;
}

}  // namespace engine
