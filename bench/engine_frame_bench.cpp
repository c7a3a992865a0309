// How much the canvas costs over talking to SDL_Renderer directly: the same scene — a few
// hundred sprites scaled, rotated and tinted, and a few dozen texts — drawn both ways in
// one run on the headless software renderer, with the time per frame and the ratio.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/loop.h"

namespace {

using namespace engine;

// Both ways of drawing read this same list. x and y are the sprite's centre, and angle is in
// radians.
struct Sprite {
  float x, y, size, angle;
  Color tint;
  bool blend;
};

struct Label {
  std::string text;
  float x, y;
};

// Indexing by y * 32 + x relies on rows without padding: 32 pixels of 4 bytes, a pitch of 128.
// Squares are 8 pixels wide, so (8, 0) gives 1 + 0, odd, the opaque colour, and (0, 0) the
// half-transparent white.
SDL_Surface* checker() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      static_cast<Uint32*>(s->pixels)[y * 32 + x] = ((x / 8 + y / 8) % 2) ? 0xFFC08040u : 0x80FFFFFFu;
  return s;
}

// The mean over all frames, so frames must not be 0. Each call gets its index from 0, which turns
// the sprites through the same angles whichever way is timed.
template <class F>
double msPerFrame(int frames, F&& draw) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) draw(i);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

}  // namespace

int main() {
  RealClock clock;
  Loop loop(Window::open({.width = 1280, .height = 720, .headless = true}).value(), Assets::fromProgram(), clock);
  SDL_Renderer* r = loop.window().renderer();
  Image image(loop.window().device(), checker(), Smoothing::linear);
  Canvas& canvas = loop.canvas();
  Fonts& fonts = loop.fonts();

  // A fixed seed repeats the scene from run to run; adding or reordering draws of u changes
  // everything after them.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0, 1);
  std::vector<Sprite> sprites;
  for (int i = 0; i < 300; ++i) {
    // Braces evaluate left to right, which fixes the order of the random draws. Every tenth sprite
    // blends, 30 of the 300.
    sprites.push_back({u(rng) * 1200, u(rng) * 680, 16 + u(rng) * 48, u(rng) * 6.28f,
                       Color{std::uint8_t(u(rng) * 255), std::uint8_t(u(rng) * 255), 128, 255}, i % 10 == 0});
  }
  std::vector<Label> labels;
  for (int i = 0; i < 40; ++i) labels.push_back({"Trash " + std::to_string(i) + " weighs " + std::to_string(i * 3) + " kg", u(rng) * 1100, u(rng) * 700});
  TextStyle style{.size = 16};

  auto throughCanvas = [&](int frame) {
    canvas.begin(1, colors::black);
    for (const auto& s : sprites) {
      canvas.save();
      // The turn is about the sprite's own centre and must stay between save and restore, or the
      // next sprite would inherit it.
      canvas.rotate(s.angle + float(frame) * 0.01f, {s.x, s.y});
      ImageStyle is{.tint = Tint{s.tint, 0.4f, s.blend ? TintMode::blend : TintMode::darken}};
      canvas.drawImage(image, {s.x - s.size / 2, s.y - s.size / 2, s.size, s.size}, is);
      canvas.restore();
    }
    // Layout is requested anew each frame, so its cost is counted here; the direct way fetches its
    // textures before timing.
    for (const auto& l : labels) canvas.drawText(fonts.layout(l.text, style), {l.x, l.y});
    fonts.endFrame();
    SDL_RenderFlush(r);  // drawing is batched: make it happen inside the timing
  };

  // The same list by hand: colour-modulated rotated copies, a second pass of the
  // silhouette for the blended ones, and text lines from ready textures.
  std::vector<SDL_Texture*> textTextures;
  std::vector<SDL_FRect> textRects;
  for (const auto& l : labels) {
    int w = 0, h = 0;
    textTextures.push_back(fonts.lineTexture(style, 16, l.text, &w, &h));
    textRects.push_back({l.x, l.y, float(w), float(h)});
  }
  auto direct = [&](int frame) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const auto& s : sprites) {
      SDL_FRect d{s.x - s.size / 2, s.y - s.size / 2, s.size, s.size};
      // SDL takes degrees: at frame 100 the extra turn is 1 radian, about 57.3 degrees.
      double degrees = (s.angle + float(frame) * 0.01f) * 180.0 / std::numbers::pi;
      // Moves white 0.4 of the way to the tint, for multiplying: 0 gives 153, 128 gives 204, 255
      // stays 255.
      auto k = [](std::uint8_t c) { return std::uint8_t(std::lround(255 + (float(c) - 255) * 0.4f)); };
      if (s.blend) {
        // Colour modulation stays on the texture, so the previous sprite's tint has to be cleared.
        SDL_SetTextureColorMod(image.texture(), 255, 255, 255);
      } else {
        SDL_SetTextureColorMod(image.texture(), k(s.tint.r), k(s.tint.g), k(s.tint.b));
      }
      SDL_SetTextureAlphaMod(image.texture(), 255);
      SDL_RenderCopyExF(r, image.texture(), nullptr, &d, degrees, nullptr, SDL_FLIP_NONE);
      if (s.blend) {
        SDL_SetTextureColorMod(image.silhouette()->texture(), s.tint.r, s.tint.g, s.tint.b);
        // 102 is 0.4 of 255, the strength the canvas is given.
        SDL_SetTextureAlphaMod(image.silhouette()->texture(), 102);
        SDL_RenderCopyExF(r, image.silhouette()->texture(), nullptr, &d, degrees, nullptr, SDL_FLIP_NONE);
      }
    }
    for (std::size_t i = 0; i < textTextures.size(); ++i) {
      SDL_SetTextureColorMod(textTextures[i], 255, 255, 255);
      SDL_RenderCopyF(r, textTextures[i], nullptr, &textRects[i]);
    }
    SDL_RenderFlush(r);
  };

  // One untimed frame each way keeps first-use work out of the averages.
  throughCanvas(0);
  direct(0);
  const int frames = 200;
  double viaCanvas = msPerFrame(frames, throughCanvas);
  double viaSdl = msPerFrame(frames, direct);
  std::printf("scene: %zu sprites (scaled, rotated, tinted), %zu texts, 1280x720, software renderer\n", sprites.size(),
              labels.size());
  std::printf("canvas:          %.3f ms/frame\n", viaCanvas);
  std::printf("SDL_Renderer:    %.3f ms/frame\n", viaSdl);
  std::printf("canvas / direct: %.3f\n", viaCanvas / viaSdl);
  return 0;
}
