// Which renderer draws a window on screen. The GPU's first, with vsync; the CPU's when the
// player forces it, when the host knows the GPU cannot show this window, or when the GPU's
// renderer cannot be made or draws nothing (a broken or missing driver would otherwise
// leave the window black). The player forces either with the environment variable
// ORVANTA_RENDERER ("gpu" or "software"); "gpu" overrides the host's advice too.
//
// The window prints its choice and the reason as one console line.
#pragma once

#include <optional>
#include <string>

struct SDL_Renderer;

namespace engine {

inline constexpr const char* kRendererVariable = "ORVANTA_RENDERER";

struct RendererPlan {
  bool gpuFirst = true;
  std::string why;  // why the CPU is chosen without trying the GPU, or why the GPU is tried
};

// `forced`: the variable's value (null when unset); `hostAdvice`: why the host wants the
// CPU (null when it has no such wish).
RendererPlan planRenderer(const char* forced, const char* hostAdvice);

// Clears a small texture with the GPU renderer and reads the colour back: why that failed,
// or nothing when the renderer draws.
std::optional<std::string> drawsNothing(SDL_Renderer* renderer);

// While the game runs, a renderer can fail for good without a word: Direct3D 11 whose
// device was removed and cannot be made again posts no event, and from then on it makes
// no texture and draws nothing (a black window). The window asks these two after each
// frame, and gives the CPU the drawing when either says why.

// After every present, without drawing with the renderer (a Direct3D 11 renderer left
// without its device would call into it): why its device is gone for good, or nothing.
// `presentError`: what SDL said while the frame was drawn and presented ("" for nothing).
// Only Direct3D 11 says so: it reports an error from a present only when its device, or
// the pictures it shows, could not be made again; a device it made again posts
// SDL_RENDER_DEVICE_RESET instead.
std::optional<std::string> deviceGone(SDL_Renderer* renderer, const char* presentError);

// After a frame in which the renderer failed (its drawing, or a texture it could not
// make): why it no longer draws, by the same check as at start, or nothing. A texture too
// large for a working GPU fails alone and the check passes; Direct3D 9, whose device is
// lost while Windows shows its secure desktop, is left to come back by itself.
std::optional<std::string> stillFailing(SDL_Renderer* renderer);

}  // namespace engine
