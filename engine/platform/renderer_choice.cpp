#include "renderer_choice.h"

#include <SDL.h>

#include <cstdio>
#include <string_view>

namespace engine {

RendererPlan planRenderer(const char* forced, const char* hostAdvice) {
  const std::string_view force = forced ? forced : "";
  if (force == "software") return {false, std::string(kRendererVariable) + "=software"};
  if (force == "gpu") return {true, std::string(kRendererVariable) + "=gpu"};
  if (hostAdvice) return {false, hostAdvice};
  std::string why = "the default";
  if (!force.empty()) why += " (" + std::string(kRendererVariable) + "=" + std::string(force) + " is neither gpu nor software)";
  return {true, why};
}

std::optional<std::string> drawsNothing(SDL_Renderer* renderer) {
  constexpr Uint32 kProbe = 0xff129a56;
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
  if (!target) return std::string("it cannot make a texture to draw into: ") + SDL_GetError();
  const SDL_Rect corner{0, 0, 1, 1};
  Uint32 pixel = 0;
  const bool drawn = SDL_SetRenderTarget(renderer, target) == 0 &&
                     SDL_SetRenderDrawColor(renderer, 0x12, 0x9a, 0x56, 0xff) == 0 && SDL_RenderClear(renderer) == 0 &&
                     SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel) == 0;
  std::optional<std::string> why;
  if (!drawn) {
    why = std::string("it cannot draw into a texture: ") + SDL_GetError();
  } else if (pixel != kProbe) {
    char text[96];
    std::snprintf(text, sizeof text, "a texture cleared to #%06x reads back as #%06x", unsigned(kProbe & 0xffffff),
                  unsigned(pixel & 0xffffff));
    why = text;
  }
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(target);
  return why;
}

}  // namespace engine
