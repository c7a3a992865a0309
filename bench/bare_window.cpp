// The start-up anchor: the least a windowed SDL program does before its first frame is
// seen — the same window and renderer as the game's (1280 x 720, resizable, high-DPI,
// accelerated with vsync, software if that fails), one frame cleared and presented, then
// the window shown. It then waits to be killed, as the game would go on running.
// With --picture the frame also shows one window-sized picture, made in memory (no file,
// no decoding): what any game pays to put a full-window picture on the screen at all.
//   build/release/bench/bench_bare_window [--picture]     (bench/startup_bench.py starts it)
#include <SDL.h>

#include <cstring>

namespace {

// A window-sized picture drawn over the cleared frame, as a game draws its first screen.
void drawPicture(SDL_Renderer* renderer) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) return;
  for (int y = 0; y < picture->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
    for (int x = 0; x < picture->w; ++x) row[x] = 0xFF000000u | Uint32(x & 0xFF) << 16 | Uint32(y & 0xFF) << 8;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
  SDL_FreeSurface(picture);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const bool picture = argc > 1 && std::strcmp(argv[1], "--picture") == 0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("orvanta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (picture) drawPicture(renderer);
  SDL_RenderPresent(renderer);
  SDL_ShowWindow(window);
  for (SDL_Event event;;) {
    if (SDL_WaitEvent(&event) && event.type == SDL_QUIT) break;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
