/*
 * Decides whether a window is drawn by the GPU or the CPU and tells when a running renderer has to
 * be given up. The plan is made from strings alone; the other checks question a live renderer and
 * return a reason, or nothing when it may stay. The drawing check serves both at start and after a
 * failed frame, while the check for a lost device draws nothing itself. Outside Windows that one
 * finds no fault.
 */
#include "renderer_choice.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#include <d3d11.h>
#include <d3d9.h>
#endif

namespace engine {

RendererPlan planRenderer(const char* forced, const char* hostAdvice) {
  const std::string_view force = forced ? forced : "";
  // Only the exact lower-case words count: "GPU!" falls through to the host's advice, and is named
  // in the reason only when there is none.
  if (force == "software") return {false, std::string(kRendererVariable) + "=software"};
  if (force == "gpu") return {true, std::string(kRendererVariable) + "=gpu"};
  if (hostAdvice) return {false, hostAdvice};
  std::string why = "the default";
  if (!force.empty()) why += " (" + std::string(kRendererVariable) + "=" + std::string(force) + " is neither gpu nor software)";
  return {true, why};
}

std::optional<std::string> drawsNothing(SDL_Renderer* renderer) {
  // The same colour as the clear below, as opaque ARGB: 12, 9a, 56 behind an alpha of ff. Change
  // both together.
  constexpr Uint32 kProbe = 0xff129a56;
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
  if (!target) return std::string("it cannot make a texture to draw into: ") + SDL_GetError();
  const SDL_Rect corner{0, 0, 1, 1};
  Uint32 pixel = 0;
  // The chain stops at the first call that fails, so SDL_GetError below tells of that step.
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
  // The reason is already copied into `why`, so these calls cannot change its text.
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(target);
  return why;
}

#ifdef _WIN32
namespace {

bool named(SDL_Renderer* renderer, const char* name) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, name) == 0;
}

}  // namespace
#endif

std::optional<std::string> deviceGone([[maybe_unused]] SDL_Renderer* renderer,
                                      [[maybe_unused]] const char* presentError) {
#ifdef _WIN32
  if (!named(renderer, "direct3d11")) return std::nullopt;
  ID3D11Device* device = SDL_RenderGetD3D11Device(renderer);
  if (!device) return std::string("Direct3D 11 lost its device") + (*presentError ? ": " : "") + presentError;
  // SDL hands out the device with a reference added, which has to be given back.
  device->Release();
  if (!*presentError) return std::nullopt;
  // A device made again is announced by the reset event, which the window reads next.
  SDL_Event reset;
  // Peeking leaves the event in the queue, so the window still reads it and lets go of its
  // textures.
  if (SDL_PeepEvents(&reset, 1, SDL_PEEKEVENT, SDL_RENDER_DEVICE_RESET, SDL_RENDER_DEVICE_RESET) > 0) return std::nullopt;
  return std::string("Direct3D 11 cannot show a frame: ") + presentError;
#else
  return std::nullopt;
#endif
}

std::optional<std::string> stillFailing(SDL_Renderer* renderer) {
#ifdef _WIN32
  if (named(renderer, "direct3d")) {
    // Windows gives a lost device back in its own time; SDL resets it then and posts
    // SDL_RENDER_TARGETS_RESET. Until then nothing draws, and nothing is wrong.
    if (IDirect3DDevice9* device = SDL_RenderGetD3D9Device(renderer)) {
      // Any other state goes on to the drawing check.
      const HRESULT state = device->TestCooperativeLevel();
      device->Release();
      if (state == D3DERR_DEVICELOST || state == D3DERR_DEVICENOTRESET) return std::nullopt;
    }
  }
#endif
  return drawsNothing(renderer);
}

}  // namespace engine
