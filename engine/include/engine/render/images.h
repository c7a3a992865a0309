// Images loaded from asset files into textures, once per asset name and smoothing, and
// shared by everyone who draws them. Pixel art asks for nearest-neighbour scaling,
// photographs for linear. An image keeps its pixels, so a texture the device lost is made
// again the next time it is drawn. A picture stored decoded is mapped from its file rather
// than read (render/mapped_bitmap.h).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <tuple>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/render_device.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/result.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

enum class Smoothing { nearest, linear };

class Image {
 public:
  // Takes the surface; `pixelStore`, when given, holds the memory its pixels lie in (a
  // mapped file) and is let go after it.
  Image(RenderDevice& device, SDL_Surface* surface, Smoothing smoothing, std::shared_ptr<void> pixelStore = {});
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Texture* texture() const;
  // The image's pixels, ARGB8888, as loaded (for images made from other images).
  const SDL_Surface* pixels() const { return surface_; }
  // Every pixel fully opaque: an upright draw at full opacity needs no blending.
  bool opaque() const { return opaque_; }
  // The image's shape in white, keeping its alpha: what a colour tint paints over it. An
  // image of its own, with scaled and turned copies of its own: a hurt sprite's tint is
  // then copied like the sprite, not scaled and blended afresh on every draw.
  const Image* silhouette() const;
  // The image mirrored left to right: a mirrored draw is then a plain copy, which the
  // software renderer does many times faster than a flipped one.
  SDL_Texture* mirrored() const;
  // The part (x, y, w, h) of the image scaled to `width` x `height` pixels, mirrored left to
  // right when asked, because the software renderer copies pixels several times faster than
  // it scales them. Made when the same size is asked for a second time, and kept while it
  // is among the copies of every image used most recently (the device's copy budget); null
  // until then, or if it cannot be made.
  struct Part {
    int x, y, w, h;
    friend auto operator<=>(const Part&, const Part&) = default;
  };
  SDL_Texture* scaledPart(Part part, int width, int height, bool mirror) const;
  // The smallest box within `part` holding every pixel of it that is not fully
  // see-through; one 0 wide when there is none. A GPU shades every pixel a draw covers,
  // see-through or not, and a sprite's cell is mostly air around its figure. Worked out
  // once for each part asked for.
  Part visiblePart(Part part) const;
  // The same, then turned `degrees` clockwise about its middle by nearest neighbour (for
  // pixel art): a picture of the turned part's bounding box, see-through around it. The
  // software renderer would otherwise turn the picture afresh on every draw. Kept and
  // dropped with the scaled parts, one copy per angle asked for: the caller rounds angles
  // to steps a player can tell apart.
  struct Turned {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  Turned turnedPart(Part part, int width, int height, float degrees, bool mirror) const;
  // Lets go of every scaled and turned copy, and of the sizes asked for once.
  void forgetCopies() const;
  Smoothing smoothing() const { return smoothing_; }

 private:
  RenderDevice& device_;
  std::shared_ptr<void> pixelStore_;
  SDL_Surface* surface_;  // kept for the copies below, and for textures the device lost
  mutable DeviceTexture texture_;
  mutable std::unique_ptr<Image> silhouette_;
  mutable DeviceTexture mirrored_;
  using ScaledKey = std::tuple<Part, int, int, bool, float>;  // part, size, mirror, degrees
  struct Scaled {
    DeviceTexture texture;  // empty: asked for once
    int width = 0, height = 0;
    std::list<ScaledKey>::iterator use;
  };
  void dropLeastRecentScaled() const;
  // The copy kept for `key`, made from the surface `make` returns (null when it cannot)
  // once the key is asked for a second time.
  template <class Make>
  Turned keptCopy(const ScaledKey& key, Make make) const;
  // A texture of a copy of the pixels with `change` applied to each row.
  template <class ChangeRow>
  DeviceTexture changedCopy(ChangeRow change) const;
  mutable std::map<Part, Part> visible_;
  mutable std::map<ScaledKey, Scaled> scaled_;
  mutable std::list<ScaledKey> scaledUse_;  // most recently used first
  Smoothing smoothing_;
  bool opaque_ = false;
  int width_ = 0;
  int height_ = 0;
};

class Images {
 public:
  Images(RenderDevice& device, const Assets& assets) : device_(device), assets_(assets) {}

  // The image for an asset name ("assets/images/block.png"); an error names the file
  // and is also written to the console, once.
  Result<std::shared_ptr<Image>> load(std::string_view name, Smoothing smoothing = Smoothing::linear);
  // Every loaded image lets go of its scaled and turned copies (see Image::forgetCopies).
  void forgetCopies() const;

  // What images are made with and read from (the world bakes images of its own).
  RenderDevice& device() const { return device_; }
  const Assets& assets() const { return assets_; }

 private:
  RenderDevice& device_;
  const Assets& assets_;
  std::map<std::pair<std::string, Smoothing>, Result<std::shared_ptr<Image>>, std::less<>> cache_;
};

}  // namespace engine
