// Views that draw: decorated boxes, images, text, shrink-to-fit text and dividers.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/view.h"

namespace engine::ui {

struct Decoration {
  Color color = colors::transparent;
  Color borderColor = colors::transparent;
  float borderWidth = 0;
  float radius = 0;
};
ViewPtr decorated(Decoration decoration, ViewPtr child = nullptr);

enum class Fit {
  contain,  // all of the image, as big as fits, centred
  cover,    // fills the box, cropped evenly on the long side
  fill,     // stretched to the box
};
struct ImageOptions {
  std::optional<float> width{}, height{};
  Fit fit = Fit::contain;
  Smoothing smoothing = Smoothing::linear;
  float opacity = 1;
  std::optional<Tint> tint{};
  std::optional<Rect> source{};  // a part of the image, in image pixels
  // Image pixels per logical pixel when no width or height is given: 0.5 shows a
  // picture at twice its pixel size.
  float scale = 1;
};
ViewPtr image(std::string name, ImageOptions options = {});

ViewPtr text(std::string content, TextStyle style = {});
// Keeps to one line when `wrap` is false; shrinks from style.size down to minSize to fit.
ViewPtr fittedText(std::string content, TextStyle style, float minSize, bool wrap = false);
// Draws with a painter of its own over its box, sized like its child (or as big as
// allowed when it has none): game pictures, stars, bars.
ViewPtr painted(std::function<void(Canvas&, Size)> painter, ViewPtr child = nullptr);
ViewPtr divider(Color color = colors::grey, float thickness = 1, float space = 16);

}  // namespace engine::ui
