#include "engine/render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "device_pixels.h"
#include "polygon.h"

namespace engine {

namespace {

// Sets how the texture is sampled, if that changes it. The renderer changes a texture's
// sampling at once, also for the draws of it still waiting in its batch: those go first.
void sampleWith(SDL_Renderer* renderer, SDL_Texture* texture, SDL_ScaleMode mode) {
  SDL_ScaleMode now = mode;
  if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == mode) return;
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(texture, mode);
}

SDL_Vertex vertex(Point p, Color c) { return SDL_Vertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {0, 0}}; }

// A band between two outlines, solid alpha on `a`'s side fading to `alphaB` on `b`'s side.
void band(std::vector<SDL_Vertex>& v, std::vector<int>& ix, const std::vector<Point>& a, const std::vector<Point>& b,
          Color ca, Color cb, bool closed) {
  int base = int(v.size());
  std::size_t n = a.size();
  for (std::size_t i = 0; i < n; ++i) {
    v.push_back(vertex(a[i], ca));
    v.push_back(vertex(b[i], cb));
  }
  std::size_t edges = closed ? n : n - 1;
  for (std::size_t i = 0; i < edges; ++i) {
    int i0 = base + int(2 * i), i1 = base + int(2 * ((i + 1) % n));
    ix.insert(ix.end(), {i0, i1, i0 + 1, i1, i1 + 1, i0 + 1});
  }
}

}  // namespace

namespace {
// Nothing drawn through an empty viewport can show: a headless game that paints its
// pixels only every few frames sets one for the others. The draw calls are then skipped,
// because the software renderer would still turn, mirror and scale each copy before
// clipping it away. Everything up to the draw call runs as in any frame.
bool showsNothing(SDL_Renderer* renderer) {
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  return viewport.w <= 0 || viewport.h <= 0;
}
// The pixel layout, without alpha, of an opaque layer: the window's own where it has one
// (the software renderer's screen is in it), so that showing the layer is a plain copy of
// rows, with no alpha to drop from every pixel on the way.
Uint32 screenLayout(SDL_Renderer* renderer) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_BGR888 ? format
                                                                              : Uint32(SDL_PIXELFORMAT_RGB888);
}
}  // namespace

Canvas::Canvas(RenderDevice& device, Images& images, Fonts& fonts)
    : device_(device), images_(images), fonts_(fonts) {
  stack_.push_back({});
  softwareRenderer_ = device_.software();
}

void Canvas::begin(float pixelScale, Color background) {
  pixelScale_ = pixelScale;
  softwareRenderer_ = device_.software();
  stack_.assign(1, State{Transform::scaling(pixelScale, pixelScale), 1, std::nullopt});
  SDL_RenderSetClipRect(renderer(), nullptr);
  if (showsNothing(renderer())) return;
  // The scratch a large scaled image goes through is made with the first frame, the size of
  // the screen: made later, it would be fresh memory in the middle of a game.
  int width = 0, height = 0;
  if (softwareRenderer_ && !scratch_ && SDL_GetRendererOutputSize(renderer(), &width, &height) == 0) {
    makeScratch(width, height);
  }
  SDL_SetRenderDrawColor(renderer(), background.r, background.g, background.b, background.a);
  SDL_RenderClear(renderer());
}

void Canvas::save() { stack_.push_back(top()); }

void Canvas::restore() {
  if (stack_.size() <= 1) return;
  bool clipChanged = stack_.back().clip != stack_[stack_.size() - 2].clip;
  stack_.pop_back();
  if (clipChanged) applyClip();
}

void Canvas::translate(float x, float y) { transform(Transform::translation(x, y)); }
void Canvas::scale(float sx, float sy) { transform(Transform::scaling(sx, sy)); }
void Canvas::rotate(float radians) { transform(Transform::rotation(radians)); }
void Canvas::rotate(float radians, Point pivot) {
  transform(Transform::translation(pivot.x, pivot.y) * Transform::rotation(radians) *
            Transform::translation(-pivot.x, -pivot.y));
}
void Canvas::transform(const Transform& t) { top().transform = top().transform * t; }
void Canvas::multiplyOpacity(float opacity) { top().opacity *= std::clamp(opacity, 0.f, 1.f); }

void Canvas::clip(const Rect& rect) {
  const Transform& t = top().transform;
  Point corners[4] = {t.apply({rect.x, rect.y}), t.apply({rect.right(), rect.y}), t.apply({rect.right(), rect.bottom()}),
                      t.apply({rect.x, rect.bottom()})};
  float l = corners[0].x, r = l, tp = corners[0].y, b = tp;
  for (auto& c : corners) {
    l = std::min(l, c.x), r = std::max(r, c.x), tp = std::min(tp, c.y), b = std::max(b, c.y);
  }
  Rect device{std::round(l), std::round(tp), std::round(r) - std::round(l), std::round(b) - std::round(tp)};
  top().clip = top().clip ? top().clip->intersect(device) : device;
  applyClip();
}

void Canvas::applyClip() {
  if (!top().clip) {
    SDL_RenderSetClipRect(renderer(), nullptr);
    return;
  }
  const Rect& c = *top().clip;
  SDL_Rect r{int(c.x), int(c.y), std::max(0, int(c.width)), std::max(0, int(c.height))};
  SDL_RenderSetClipRect(renderer(), &r);
}

bool Canvas::clippedAway() const { return (top().clip && top().clip->width <= 0) || showsNothing(renderer()); }

Color Canvas::faded(Color c) const { return c.withOpacity(float(c.a) / 255.f * top().opacity); }

std::vector<Point> Canvas::toDevice(const std::vector<Point>& pts) const {
  std::vector<Point> out;
  out.reserve(pts.size());
  for (const auto& p : pts) out.push_back(top().transform.apply(p));
  return out;
}

void Canvas::texturedQuad(SDL_Texture* texture, const Rect& src, int texW, int texH, const Rect& dst, Color color,
                          bool flipX, bool flipY, bool opaque, bool smoothed) {
  if (!texture || color.a == 0 || clippedAway()) return;
  const Transform& t = top().transform;
  // Turned copies leave see-through corners, so only upright ones may skip blending.
  bool plainCopy = opaque && color.a == 255 && t.axisAligned();
  SDL_SetTextureBlendMode(texture, plainCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (t.axisAligned()) {
    Point p0 = t.apply({dst.x, dst.y}), p1 = t.apply({dst.right(), dst.bottom()});
    if (p1.x < p0.x) std::swap(p0.x, p1.x), flipX = !flipX;
    if (p1.y < p0.y) std::swap(p0.y, p1.y), flipY = !flipY;
    SDL_FRect d{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
    if (softwareRenderer_) {
      // It draws whole pixels, cutting place and size down separately: images side by side
      // would leave a pixel's gap between them now and then. Rounding both corners keeps a
      // shared edge shared.
      float x0 = wholePixel(p0.x), y0 = wholePixel(p0.y);
      d = {x0, y0, wholePixel(p1.x) - x0, wholePixel(p1.y) - y0};
    }
    SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.width)), int(std::lround(src.height))};
    if (smoothed) {
      // Shown at its own size on whole pixels, each pixel falls on the middle of a texel,
      // and smoothing picks that texel alone: sampled nearest it looks the same, and a GL
      // driver that draws on the CPU (Mesa's) copies it much faster.
      bool ownSize = d.w == float(s.w) && d.h == float(s.h) && d.x == std::floor(d.x) && d.y == std::floor(d.y);
      sampleWith(renderer(), texture, ownSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer(), texture, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  // Rotated (and evenly scaled, maybe mirrored): the renderer's own rotated copy.
  if (auto turn = turnOf(t)) {
    float s = turn->scale;
    Point mid = t.apply(dst.center());
    SDL_FRect d{mid.x - dst.width * s / 2, mid.y - dst.height * s / 2, dst.width * s, dst.height * s};
    SDL_Rect sr{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.width)), int(std::lround(src.height))};
    if (turn->mirrored) flipX = !flipX;
    if (smoothed) sampleWith(renderer(), texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer(), texture, &sr, &d, turn->degrees, nullptr, SDL_RendererFlip(flip));
    return;
  }
  // Skewed: four transformed corners, two triangles.
  float u0 = src.x / float(texW), v0 = src.y / float(texH);
  float u1 = src.right() / float(texW), v1 = src.bottom() / float(texH);
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  SDL_Color c{color.r, color.g, color.b, color.a};
  auto at = [&](float x, float y, float u, float v) {
    Point p = t.apply({x, y});
    return SDL_Vertex{{p.x, p.y}, c, {u, v}};
  };
  SDL_Vertex v[4] = {at(dst.x, dst.y, u0, v0), at(dst.right(), dst.y, u1, v0), at(dst.right(), dst.bottom(), u1, v1),
                     at(dst.x, dst.bottom(), u0, v1)};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer(), texture, v, 4, idx, 6);
}

void Canvas::drawImage(const Image& image, const Rect& dst, const ImageStyle& style) {
  drawImage(image, Rect{0, 0, float(image.width()), float(image.height())}, dst, style);
}

void Canvas::drawImage(const Image& image, const Rect& part, const Rect& shown, const ImageStyle& style) {
  float opacity = std::clamp(style.opacity, 0.f, 1.f) * top().opacity;
  if (opacity <= 0) return;
  Rect src = part, dst = shown;
  if (!softwareRenderer_ && !shrinkToVisible(image, src, dst, style)) return;
  Color base = colors::white;
  if (style.tint && style.tint->mode == TintMode::darken) {
    float k = std::clamp(style.tint->opacity, 0.f, 1.f);
    auto mix = [k](std::uint8_t c) { return std::uint8_t(std::lround(255 + (float(c) - 255) * k)); };
    base = {mix(style.tint->color.r), mix(style.tint->color.g), mix(style.tint->color.b), 255};
  }
  const Transform& t = top().transform;
  bool transformMirrors = t.axisAligned() && t.a < 0;
  bool mirror = t.axisAligned() && style.flipX != transformMirrors;
  const bool smoothed = image.smoothing() == Smoothing::linear;
  bool copied = !style.flipY && (drawPrescaled(image, src, dst, base.withOpacity(opacity), mirror) ||
                                  drawTurned(image, src, dst, base.withOpacity(opacity), style.flipX));
  if (!copied) {
    // A left-right mirror of an upright draw takes the mirrored copy of the image, drawn
    // plainly (flipped copies are slow on the software renderer).
    SDL_Texture* mirrored = mirror ? image.mirrored() : nullptr;
    if (mirrored) {
      Rect flippedSrc{float(image.width()) - src.x - src.width, src.y, src.width, src.height};
      texturedQuad(mirrored, flippedSrc, image.width(), image.height(), dst, base.withOpacity(opacity),
                   transformMirrors, style.flipY, image.opaque(), smoothed);
    } else {
      texturedQuad(image.texture(), src, image.width(), image.height(), dst, base.withOpacity(opacity), style.flipX,
                   style.flipY, image.opaque(), smoothed);
    }
  }
  if (style.tint && style.tint->mode == TintMode::blend) {
    Color over = style.tint->color.withOpacity(float(style.tint->color.a) / 255.f * style.tint->opacity * opacity);
    const Image* shape = image.silhouette();
    bool shapeCopied = shape && !style.flipY && (drawPrescaled(*shape, src, dst, over, mirror) ||
                                                 drawTurned(*shape, src, dst, over, style.flipX));
    if (shape && !shapeCopied) {
      texturedQuad(shape->texture(), src, image.width(), image.height(), dst, over, style.flipX, style.flipY, false,
                   smoothed);
    }
  }
}

bool Canvas::shrinkToVisible(const Image& image, Rect& src, Rect& dst, const ImageStyle& style) const {
  // Smoothed pictures blend each texel with its neighbours, the see-through ones too.
  if (image.smoothing() != Smoothing::nearest || src.width <= 0 || src.height <= 0) return true;
  Image::Part part{int(src.x), int(src.y), int(src.width), int(src.height)};
  if (Rect{float(part.x), float(part.y), float(part.w), float(part.h)} != src) return true;
  Image::Part box = image.visiblePart(part);
  if (box.w <= 0 || box.h <= 0) return false;
  // The same texels in the same places: only the see-through edges are left out.
  float sx = dst.width / src.width, sy = dst.height / src.height;
  int left = box.x - part.x, right = part.x + part.w - box.x - box.w;
  int above = box.y - part.y, below = part.y + part.h - box.y - box.h;
  dst = {dst.x + float(style.flipX ? right : left) * sx, dst.y + float(style.flipY ? below : above) * sy,
         float(box.w) * sx, float(box.h) * sy};
  src = {float(box.x), float(box.y), float(box.w), float(box.h)};
  return true;
}

float Canvas::paintScale(const Layer& layer) const {
  float s = top().transform.scale();
  return layer.artScale_ > 0 && !softwareRenderer_ ? std::min(s, layer.artScale_) : s;
}

bool Canvas::needsPaint(const Layer& layer, Size size) const {
  float s = paintScale(layer);
  return !layer.painted_ || !layer.texture_ || layer.scale_ != s || layer.size_ != size;
}

void Canvas::paintLayer(Layer& layer, Size size, Color background, const std::function<void()>& paint) {
  float s = paintScale(layer);
  int w = std::max(1, int(std::ceil(size.width * s))), h = std::max(1, int(std::ceil(size.height * s)));
  // A picture that shrinks keeps its texture: the ground's range changes by a tile as the
  // camera walks, and a new texture each time would cost more than the painting. One the
  // device lost is made again at the size asked for.
  bool opaque = background.a == 255;
  if (!layer.texture_ || layer.width_ < w || layer.height_ < h || layer.opaque_ != opaque) {
    if (layer.texture_) w = std::max(w, layer.width_), h = std::max(h, layer.height_);
    layer.texture_ = DeviceTexture(
        device_, SDL_CreateTexture(renderer(), opaque ? screenLayout(renderer()) : Uint32(SDL_PIXELFORMAT_ARGB8888),
                                   SDL_TEXTUREACCESS_TARGET, w, h));
    if (!layer.texture_) return;  // no off-screen pictures: needsPaint stays true
    SDL_SetTextureScaleMode(layer.texture_.get(), SDL_ScaleModeNearest);
    layer.width_ = w, layer.height_ = h;
  }
  SDL_Texture* screen = SDL_GetRenderTarget(renderer());
  if (SDL_SetRenderTarget(renderer(), layer.texture_.get()) != 0) return;
  std::vector<State> outer = std::move(stack_);
  stack_.assign(1, State{Transform::scaling(s, s), 1, std::nullopt});
  SDL_RenderSetClipRect(renderer(), nullptr);
  SDL_SetRenderDrawColor(renderer(), background.r, background.g, background.b, background.a);
  SDL_RenderClear(renderer());
  paint();
  stack_ = std::move(outer);
  SDL_SetRenderTarget(renderer(), screen);
  applyClip();
  layer.scale_ = s;
  layer.size_ = size;
  layer.opaque_ = opaque;
  layer.painted_ = true;
}

void Canvas::drawLayer(const Layer& layer, const Rect& dst) {
  if (!layer.texture_) return;
  // The texture may be larger than the picture: the picture is the part painted.
  Rect src{0, 0, std::min(float(layer.width_), layer.size_.width * layer.scale_),
           std::min(float(layer.height_), layer.size_.height * layer.scale_)};
  texturedQuad(layer.texture_.get(), src, layer.width_, layer.height_, dst, colors::white.withOpacity(top().opacity), false,
               false, layer.opaque_);
}


void Canvas::prepare(const Image& image) {
  SDL_Texture* texture = image.texture();
  if (!texture || showsNothing(renderer())) return;
  // Clipped to nothing: the driver is asked to draw, and draws no pixel.
  const SDL_Rect nowhere{0, 0, 0, 0}, pixel{0, 0, 1, 1};
  SDL_RenderSetClipRect(renderer(), &nowhere);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  // Blended last, as the image's texture is made.
  for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
    if (mode == SDL_BLENDMODE_NONE && !image.opaque()) continue;
    SDL_SetTextureBlendMode(texture, mode);
    SDL_RenderCopy(renderer(), texture, nullptr, &pixel);
  }
  applyClip();
}

void Canvas::drawImage(std::string_view name, const Rect& dst, const ImageStyle& style) {
  auto image = images_.load(name, style.smoothing);
  if (image) drawImage(*image.value(), dst, style);
}

void Canvas::fillDevicePolygon(const std::vector<Point>& pts, Color color) {
  if (pts.size() < 3 || color.a == 0 || showsNothing(renderer())) return;
  float orient = signedArea(pts) >= 0 ? 1.f : -1.f;
  std::vector<Point> inner = offsetPolygon(pts, -0.5f, orient);
  std::vector<Point> outer = offsetPolygon(pts, 0.5f, orient);
  std::vector<SDL_Vertex> v;
  std::vector<int> ix;
  for (const auto& p : inner) v.push_back(vertex(p, color));
  for (int i : triangulate(inner)) ix.push_back(i);
  band(v, ix, inner, outer, color, color.withOpacity(0), true);
  SDL_RenderGeometry(renderer(), nullptr, v.data(), int(v.size()), ix.data(), int(ix.size()));
}

void Canvas::strokeDevicePolygon(const std::vector<Point>& pts, float width, Color color, bool closed) {
  if (pts.size() < 2 || color.a == 0 || showsNothing(renderer())) return;
  if (width < 1) {
    color = color.withOpacity(float(color.a) / 255.f * width);
    width = 1;
  }
  float orient = signedArea(pts) >= 0 ? 1.f : -1.f;
  float h = width / 2;
  auto ring = [&](float d) { return offsetPolygon(pts, d, orient); };
  std::vector<Point> outIn = ring(h - 0.5f), outOut = ring(h + 0.5f), inIn = ring(-h + 0.5f), inOut = ring(-h - 0.5f);
  std::vector<SDL_Vertex> v;
  std::vector<int> ix;
  Color clear = color.withOpacity(0);
  band(v, ix, inIn, outIn, color, color, closed);
  band(v, ix, outIn, outOut, color, clear, closed);
  band(v, ix, inIn, inOut, color, clear, closed);
  SDL_RenderGeometry(renderer(), nullptr, v.data(), int(v.size()), ix.data(), int(ix.size()));
}

void Canvas::fillRect(const Rect& r, Color color) {
  color = faded(color);
  if (color.a == 0) return;
  const Transform& t = top().transform;
  if (t.axisAligned()) {
    // Straight rectangles fill whole device pixels: crisp edges where they matter most.
    Point p0 = t.apply({r.x, r.y}), p1 = t.apply({r.right(), r.bottom()});
    SDL_FRect d{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
    if (showsNothing(renderer())) return;
    SDL_SetRenderDrawColor(renderer(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer(), &d);
    return;
  }
  fillDevicePolygon(toDevice({{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}}), color);
}

void Canvas::fillRoundedRect(const Rect& r, float radius, Color color) {
  if (radius <= 0) return fillRect(r, color);
  fillDevicePolygon(toDevice(roundedRectPath(r, radius, 0.25f / top().transform.scale())), faded(color));
}

void Canvas::strokeRoundedRect(const Rect& r, float radius, float width, Color color) {
  float s = top().transform.scale();
  strokeDevicePolygon(toDevice(roundedRectPath(r, radius, 0.25f / s)), width * s, faded(color), true);
}

void Canvas::fillCircle(Point center, float radius, Color color) {
  fillDevicePolygon(toDevice(circlePath(center, radius, 0.25f / top().transform.scale())), faded(color));
}

void Canvas::fillCircle(Point center, float radius, Color color, DiscPicture& kept) {
  color = faded(color);
  if (color.a == 0) return;
  auto turn = turnOf(top().transform);
  // A GPU fades a picture as it draws it, for nothing: there the picture keeps the
  // colour's full opacity, and a disc fading in steps (an explosion's warning) is made
  // once, not once a step.
  const Uint8 fade = softwareRenderer_ ? 255 : color.a;
  const Color pictured = softwareRenderer_ ? color : color.withOpacity(1);
  const Image* disc = turn ? kept.picture(device_, radius * turn->scale, pictured) : nullptr;
  SDL_Texture* texture = disc ? disc->texture() : nullptr;
  if (!texture) return fillDevicePolygon(toDevice(circlePath(center, radius, 0.25f / top().transform.scale())), color);
  if (clippedAway()) return;
  // Whole pixels, so the copy is never stretched by one.
  Point mid = top().transform.apply(center);
  int side = disc->width();
  SDL_Rect to{int(wholePixel(mid.x - float(side) / 2)), int(wholePixel(mid.y - float(side) / 2)), side, side};
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, fade);
  SDL_RenderCopy(renderer(), texture, nullptr, &to);
}

void Canvas::fillPath(const std::vector<Point>& points, Color color) { fillDevicePolygon(toDevice(points), faded(color)); }

void Canvas::strokePath(const std::vector<Point>& points, float width, Color color) {
  strokeDevicePolygon(toDevice(points), width * top().transform.scale(), faded(color), true);
}

void Canvas::drawLine(Point a, Point b, float width, Color color) {
  Point d = b - a;
  float len = std::hypot(d.x, d.y);
  if (len <= 0) return;
  Point n = Point{-d.y / len, d.x / len} * (width / 2);
  fillDevicePolygon(toDevice({a + n, b + n, b - n, a - n}), faded(color));
}

void Canvas::drawText(const TextLayout& layout, Point at) {
  Color color = faded(layout.style.color);
  if (color.a == 0) return;
  const Transform& t = top().transform;
  float s = t.scale();
  int pixelSize = std::max(1, int(std::lround(layout.style.size * s)));
  float y = at.y;
  for (const auto& line : layout.lines) {
    int w = 0, h = 0;
    SDL_Texture* tex = fonts_.lineTexture(layout.style, pixelSize, line.text, &w, &h);
    float x = at.x;
    if (layout.style.align == TextAlign::center) x += (layout.size.width - line.width) / 2;
    if (layout.style.align == TextAlign::right) x += layout.size.width - line.width;
    if (tex) {
      Rect dst{x, y, float(w) / s, float(h) / s};
      if (t.axisAligned()) {
        // Glyphs on whole device pixels stay sharp.
        Point p = t.apply({x, y});
        Point snapped{std::round(p.x), std::round(p.y)};
        Point back = t.inverse().apply(snapped);
        dst.x = back.x, dst.y = back.y;
      }
      texturedQuad(tex, Rect{0, 0, float(w), float(h)}, w, h, dst, color, false, false);
    }
    y += layout.lineHeight;
  }
}

void Canvas::drawText(const std::string& text, const TextStyle& style, Point at, std::optional<float> maxWidth) {
  drawText(fonts_.layout(text, style, maxWidth), at);
}

}  // namespace engine
