#include "window_geometry.h"

WindowRect scaledWindowRect(WindowPoint origin, WindowSize size, unsigned dpi) {
  double scale = dpi / 96.0;
  return {int(origin.x * scale), int(origin.y * scale), int(size.width * scale), int(size.height * scale)};
}
