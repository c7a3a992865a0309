// Text: font families from the manifest "assets/fonts/fonts.txt" (lines "Family file
// [bold-file]"), laid out into lines within a width, measured, and shrunk to fit.
// Layouts and the textures of drawn lines are cached, so a frame of unchanged text lays
// out and rasterises nothing; entries unused for a while are dropped, and so are all the
// lines when the device lost their textures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/render_device.h"
#include "engine/runtime/assets.h"

struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { left, center, right };

struct TextStyle {
  std::string family{};  // empty: the default family
  float size = 14;     // logical pixels
  Color color = colors::white;
  bool bold = false;
  TextAlign align = TextAlign::left;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextLine {
  std::string text;
  float width = 0;  // logical pixels
};

struct TextLayout {
  TextStyle style;  // with the size actually used (shrink-to-fit may lower it)
  std::vector<TextLine> lines;
  float lineHeight = 0;
  Size size;  // of the whole block: widest line by all lines
  bool overflows = false;  // a shrink-to-fit that hit its minimum and still did not fit
};

class Fonts {
 public:
  Fonts(RenderDevice& device, const Assets& assets);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  void setDefaultFamily(std::string family) { defaultFamily_ = std::move(family); }
  const std::string& defaultFamily() const { return defaultFamily_; }
  // Device pixels per logical pixel: text is rasterised at this density.
  void setPixelScale(float scale) { pixelScale_ = scale; }
  bool hasFamily(const std::string& family) const { return families_.count(family) > 0; }

  // Lines broken at spaces (and inside words too long for a line) to fit maxWidth;
  // no wrapping when maxWidth is unset. "\n" always breaks.
  const TextLayout& layout(const std::string& text, const TextStyle& style, std::optional<float> maxWidth = {});
  // The largest size from style.size down to minSize whose layout fits the box.
  const TextLayout& fit(const std::string& text, const TextStyle& style, float minSize, Size box, bool wrap);

  // A white texture of one line at `pixelSize`, for the canvas to tint; null if the font
  // is missing or the line is empty.
  SDL_Texture* lineTexture(const TextStyle& style, int pixelSize, const std::string& line, int* w, int* h);
  // Drops what has not been used for a while; the loop calls it once per frame.
  void endFrame();

 private:
  struct Face {
    std::string file;
    std::string boldFile;
  };
  TTF_Font* font(const TextStyle& style, int pixelSize);
  float measure(TTF_Font* font, const std::string& text) const;
  TextLayout buildLayout(const std::string& text, const TextStyle& style, std::optional<float> maxWidth);

  RenderDevice& device_;
  const Assets& assets_;
  float pixelScale_ = 1;
  std::string defaultFamily_;
  std::map<std::string, Face> families_;
  std::map<std::tuple<std::string, bool, int>, TTF_Font*> openFonts_;
  std::uint64_t frame_ = 0;

  struct LayoutEntry {
    TextLayout layout;
    std::uint64_t used = 0;
  };
  std::map<std::tuple<std::string, std::string, bool, float, float, int, float>, LayoutEntry> layouts_;
  struct LineEntry {
    DeviceTexture texture;
    int w = 0, h = 0;
    std::uint64_t used = 0;
  };
  std::map<std::tuple<std::string, bool, int, std::string>, LineEntry> lines_;
  std::uint64_t linesLosses_ = 0;  // the device's losses when the lines were drawn
};

}  // namespace engine
