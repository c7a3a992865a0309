// The canvas's shortcuts on the software renderer, which scales, turns and mirrors a
// picture pixel by pixel on every draw: there an image shown scaled or turned is drawn from
// a copy made once (Image::scaledPart, Image::turnedPart), or, when large and passing,
// through one scratch picture kept from frame to frame.
#include "engine/render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "device_pixels.h"

namespace engine {

namespace {

// The angle a copy of w x h device pixels is turned to: rounded to the step that moves its
// farthest corner by half a pixel, finer than nearest-neighbour pixel art can show. An
// arrow that turns a little with every step of the camera then meets the copies made for
// the steps before, and a picture has a bounded number of turned copies (4 pi r a turn,
// r its half-diagonal, up to a multiple of 8 so that quarter and eighth turns stay
// exact: 576 for a 64-pixel sprite).
float shownAngle(double degrees, int w, int h) {
  double steps = 8 * std::ceil(4 * std::numbers::pi * std::hypot(w, h) / 2 / 8);
  double step = 360 / steps;
  double rounded = std::round(degrees / step) * step;
  return float(std::fmod(rounded + 360, 360.0));
}

}  // namespace

bool Canvas::drawPrescaled(const Image& image, const Rect& src, const Rect& dst, Color color, bool mirror) {
  const Transform& t = top().transform;
  if (!softwareRenderer_ || !t.axisAligned() || t.d < 0 || color.a == 0) return false;
  // Whole device pixels, as the software renderer would round them.
  Point p0 = t.apply({dst.x, dst.y}), p1 = t.apply({dst.right(), dst.bottom()});
  int x0 = int(wholePixel(std::min(p0.x, p1.x))), x1 = int(wholePixel(std::max(p0.x, p1.x)));
  int y0 = int(wholePixel(std::min(p0.y, p1.y))), y1 = int(wholePixel(std::max(p0.y, p1.y)));
  Image::Part part{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.width)),
                   int(std::lround(src.height))};
  int w = x1 - x0, h = y1 - y0;
  // Unscaled draws are plain copies already. Very large ones are rare (scenes are drawn
  // at their own size) and mostly passing: an explosion's frames, each at the explosion's
  // own size, are shown three times each. A copy of each would be fresh memory, which the
  // system hands over a page at a time, slowly; they go through the scratch picture.
  constexpr int kLargestPart = 256 * 256;
  if (w <= 0 || h <= 0 || (w == part.w && h == part.h)) return false;
  if (w * h > kLargestPart) return drawThroughScratch(image, part, {x0, y0, w, h}, color, mirror);
  SDL_Texture* scaled = image.scaledPart(part, w, h, mirror);
  if (!scaled) return false;
  if (clippedAway()) return true;
  SDL_SetTextureBlendMode(scaled, image.opaque() && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(scaled, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(scaled, color.a);
  SDL_Rect to{x0, y0, w, h};
  SDL_RenderCopy(renderer(), scaled, nullptr, &to);
  return true;
}

bool Canvas::makeScratch(int width, int height) {
  if (scratch_ && scratchWidth_ >= width && scratchHeight_ >= height) return true;
  if (scratch_) width = std::max(width, scratchWidth_), height = std::max(height, scratchHeight_);
  scratch_ = DeviceTexture(
      device_, SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  scratchWidth_ = width, scratchHeight_ = height;
  return bool(scratch_);
}

bool Canvas::drawThroughScratch(const Image& image, Image::Part part, SDL_Rect to, Color color, bool mirror) {
  if (clippedAway()) return true;
  // One larger than what it is drawn on is a zoom passing by: the scratch does not grow
  // for it.
  int targetWidth = 0, targetHeight = 0;
  SDL_GetRendererOutputSize(renderer(), &targetWidth, &targetHeight);
  if (to.w > std::max(targetWidth, scratchWidth_) || to.h > std::max(targetHeight, scratchHeight_)) return false;
  SDL_Texture* source = mirror ? image.mirrored() : image.texture();
  if (!source || !makeScratch(to.w, to.h)) return false;
  // The renderer's own scaled blend, in two steps it does fast: scaled into the scratch as
  // it is, then blended unscaled. The same two steps it takes itself for a picture across
  // the screen's edge, with a scratch of its own made afresh each time.
  SDL_Rect from{mirror ? image.width() - part.x - part.w : part.x, part.y, part.w, part.h}, scaled{0, 0, to.w, to.h};
  SDL_Texture* target = SDL_GetRenderTarget(renderer());
  if (SDL_SetRenderTarget(renderer(), scratch_.get()) != 0) return false;
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_RenderCopy(renderer(), source, &from, &scaled);
  SDL_SetRenderTarget(renderer(), target);
  applyClip();
  SDL_SetTextureBlendMode(scratch_.get(),
                          image.opaque() && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(scratch_.get(), color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(scratch_.get(), color.a);
  SDL_RenderCopy(renderer(), scratch_.get(), &scaled, &to);
  return true;
}

bool Canvas::drawTurned(const Image& image, const Rect& src, const Rect& dst, Color color, bool flipX) {
  const Transform& t = top().transform;
  if (!softwareRenderer_ || t.axisAligned() || image.smoothing() != Smoothing::nearest || color.a == 0) return false;
  auto turn = turnOf(t);
  if (!turn) return false;
  int w = int(std::lround(dst.width * turn->scale)), h = int(std::lround(dst.height * turn->scale));
  constexpr int kLargestPart = 512 * 512;
  if (w <= 0 || h <= 0 || w * h > kLargestPart) return false;
  Image::Part part{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.width)),
                   int(std::lround(src.height))};
  Image::Turned turned = image.turnedPart(part, w, h, shownAngle(turn->degrees, w, h), flipX != turn->mirrored);
  if (!turned.texture) return false;
  if (clippedAway()) return true;
  // Its corners are see-through, whatever the image.
  SDL_SetTextureBlendMode(turned.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(turned.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(turned.texture, color.a);
  // About the same middle as the renderer's own turned copy, which cuts its box's corner
  // down to whole pixels.
  Point mid = t.apply(dst.center());
  int middleX = int(mid.x - float(w) / 2) + w / 2, middleY = int(mid.y - float(h) / 2) + h / 2;
  SDL_Rect to{middleX - turned.width / 2, middleY - turned.height / 2, turned.width, turned.height};
  SDL_RenderCopy(renderer(), turned.texture, nullptr, &to);
  return true;
}

}  // namespace engine
