#include "shell/theme.h"

#include "engine/runtime/loop.h"

namespace orvanta {

const Theme& appTheme() {
  // A dark scheme grown from brown: a light brown that reads on the near-black brown
  // surface, and white text everywhere.
  static const Theme theme{
      .dark = true,
      .seed = engine::colors::brown,
      .primary = {0xE0, 0xC0, 0xA8, 255},
      .surface = {0x1A, 0x12, 0x0F, 255},
      .onSurface = engine::colors::white,
      .textButton = engine::colors::white,
      .fontFamily = "Pixel",
      .locale = "en_US",
  };
  return theme;
}

void applyTheme(const Theme& theme, engine::Loop& loop) {
  if (loop.fonts().hasFamily(theme.fontFamily)) loop.fonts().setDefaultFamily(theme.fontFamily);
  loop.setBackground(theme.surface);
}

}  // namespace orvanta
