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

}  // namespace engine
