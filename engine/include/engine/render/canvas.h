// The canvas everything is drawn with: images, shapes and text over SDL_Renderer, in
// logical pixels under a stack of nested transforms, opacities and clips. Shapes have
// anti-aliased edges (a one-device-pixel feather), whatever the transform.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/disc_picture.h"
#include "engine/render/fonts.h"
#include "engine/render/geometry.h"
#include "engine/render/images.h"
#include "engine/render/layer.h"
#include "engine/render/render_device.h"

struct SDL_Texture;
struct SDL_Rect;

namespace engine {

enum class TintMode {
  blend,   // the colour laid over the image's own pixels at the tint's opacity
  darken,  // the image multiplied by the colour, at the tint's opacity
};

struct Tint {
  Color color{};
  float opacity = 1;
  TintMode mode = TintMode::blend;
};

struct ImageStyle {
  float opacity = 1;
  std::optional<Tint> tint{};
  bool flipX = false;
  bool flipY = false;
  Smoothing smoothing = Smoothing::linear;  // used when drawing by asset name
};

class Canvas {
 public:
  Canvas(RenderDevice& device, Images& images, Fonts& fonts);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Starts a frame at the given device pixel density, cleared to `background`.
  void begin(float pixelScale, Color background);

  void save();
  void restore();
  void translate(float x, float y);
  void scale(float sx, float sy);
  void rotate(float radians);
  void rotate(float radians, Point pivot);
  void transform(const Transform& t);
  void multiplyOpacity(float opacity);
  // Narrows drawing to a rectangle (in the current transform; a rotated one clips to its
  // bounding box).
  void clip(const Rect& rect);

  const Transform& currentTransform() const { return top().transform; }
  float opacity() const { return top().opacity; }
  float pixelScale() const { return pixelScale_; }
  Images& images() { return images_; }
  Fonts& fonts() { return fonts_; }

  void drawImage(const Image& image, const Rect& dst, const ImageStyle& style = {});
  void drawImage(const Image& image, const Rect& src, const Rect& dst, const ImageStyle& style = {});
  // By asset name; a missing file draws nothing and is reported once.
  void drawImage(std::string_view name, const Rect& dst, const ImageStyle& style = {});
  // Draws `image` where nothing shows, blended and, if it is opaque, plainly: the ways a
  // picture is drawn. A driver that readies itself for a kind of picture on the first draw
  // of one then does it here, as a screen loads, rather than when the picture first comes
  // into play: Mesa's CPU driver compiles code for each kind (its smoothing, its blending,
  // and whether its sides are powers of two), on the game's thread.
  void prepare(const Image& image);

  void fillRect(const Rect& r, Color color);
  void fillRoundedRect(const Rect& r, float radius, Color color);
  void strokeRoundedRect(const Rect& r, float radius, float width, Color color);
  void fillCircle(Point center, float radius, Color color);
  // The same circle shown from `kept`, a picture of it made once and copied on the frames
  // after (see disc_picture.h): for circles drawn frame after frame. A circle looks alike
  // at any angle, so under a turn it is shown upright about the same middle. Under a skew
  // it is filled as above.
  void fillCircle(Point center, float radius, Color color, DiscPicture& kept);
  // A closed outline, filled (non-zero) or stroked along its middle.
  void fillPath(const std::vector<Point>& points, Color color);
  void strokePath(const std::vector<Point>& points, float width, Color color);
  void drawLine(Point a, Point b, float width, Color color);

  // Whether `layer` must be painted before it can show `size` logical pixels under the
  // current transform: never painted, invalidated, another size or scale, or lost by the
  // device.
  bool needsPaint(const Layer& layer, Size size) const;
  // Paints into `layer` instead of the screen: `paint` draws with this canvas, its origin
  // at the layer's top-left corner, at the current transform's scale (or the art's own,
  // see Layer::keepAtArtResolution), over `background`.
  // An opaque background lets the layer be shown without blending.
  void paintLayer(Layer& layer, Size size, Color background, const std::function<void()>& paint);
  // Shows what `layer` holds, stretched over `dst`.
  void drawLayer(const Layer& layer, const Rect& dst);

  // Lays out the text and draws it with its top-left corner at `at`.
  void drawText(const TextLayout& layout, Point at);
  void drawText(const std::string& text, const TextStyle& style, Point at, std::optional<float> maxWidth = {});

 private:
  struct State {
    Transform transform;
    float opacity = 1;
    std::optional<Rect> clip;  // device pixels
  };
  const State& top() const { return stack_.back(); }
  // Whether nothing drawn now can show: clipped to nothing, or an empty viewport.
  bool clippedAway() const;
  // Device pixels per logical pixel that `layer` is painted at.
  float paintScale(const Layer& layer) const;
  State& top() { return stack_.back(); }
  void applyClip();
  // An opaque texture drawn upright at full opacity is copied without blending. A smoothed
  // one (an image's, made to be scaled smoothly) is sampled nearest where it is shown at
  // its own size on whole pixels, which looks the same.
  void texturedQuad(SDL_Texture* texture, const Rect& src, int texW, int texH, const Rect& dst, Color color,
                    bool flipX, bool flipY, bool opaque = false, bool smoothed = false);
  // On a GPU, which shades every pixel a draw covers: narrows a pixel-art draw to the box
  // of the part's visible pixels, which shows the same; false when none is visible.
  bool shrinkToVisible(const Image& image, Rect& src, Rect& dst, const ImageStyle& style) const;
  // On the software renderer, an upright scaled image is drawn from a copy scaled once
  // (Image::scaledPart); false when that does not apply.
  bool drawPrescaled(const Image& image, const Rect& src, const Rect& dst, Color color, bool flipX);
  // A large scaled part of an image, drawn to `to` (device pixels) through the scratch
  // picture below; false when it cannot be made, or when it is larger than what it is
  // drawn on.
  bool drawThroughScratch(const Image& image, Image::Part part, SDL_Rect to, Color color, bool mirror);
  // The scratch picture at least `width` x `height`, kept from frame to frame.
  bool makeScratch(int width, int height);
  // On the software renderer, a turned pixel-art image is drawn from a copy turned once
  // (Image::turnedPart); false when that does not apply.
  bool drawTurned(const Image& image, const Rect& src, const Rect& dst, Color color, bool flipX);
  // Fills a closed device-space polygon with a feathered edge.
  void fillDevicePolygon(const std::vector<Point>& pts, Color color);
  void strokeDevicePolygon(const std::vector<Point>& pts, float width, Color color, bool closed);
  std::vector<Point> toDevice(const std::vector<Point>& pts) const;
  Color faded(Color c) const;
  SDL_Renderer* renderer() const { return device_.renderer(); }

  RenderDevice& device_;
  Images& images_;
  Fonts& fonts_;
  float pixelScale_ = 1;
  std::vector<State> stack_;
  // On the software renderer, what a large scaled image is scaled into before it is
  // blended (drawThroughScratch).
  DeviceTexture scratch_;
  int scratchWidth_ = 0, scratchHeight_ = 0;
  // The software renderer: scaled images come from copies scaled once, and places snap to
  // whole pixels. Read at the start of every frame, as the renderer may have been replaced.
  bool softwareRenderer_ = false;
};

}  // namespace engine
