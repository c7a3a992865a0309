// The look every screen of the game shares: dark, brown, white text in the "Pixel" font.
// applyTheme() hands the parts the engine draws with to the loop; screens read the rest
// (button and surface colours) from appTheme().
#pragma once

#include <string>

#include "engine/render/geometry.h"

namespace engine {
class Loop;
}

namespace orvanta {

struct Theme {
  bool dark = true;
  engine::Color seed;            // the colour the scheme is made from
  engine::Color primary;         // filled buttons, highlights
  engine::Color surface;         // page background
  engine::Color onSurface;       // body and display text
  engine::Color textButton;      // label colour of text buttons
  std::string fontFamily;        // default text font
  std::string locale;            // the only one the game speaks
};

const Theme& appTheme();

// Sets the default font (when the asset fonts are there) and the background colour.
void applyTheme(const Theme& theme, engine::Loop& loop);

}  // namespace orvanta
