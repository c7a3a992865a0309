/*
 * Plain arithmetic with 96 DPI as scale 1 and no window calls: one function places a new window,
 * the other lays out one that changed monitor.
 */
#include "window_geometry.h"

WindowRect scaledWindowRect(WindowPoint origin, WindowSize size, unsigned dpi) {
  double scale = dpi / 96.0;
  return {int(origin.x * scale), int(origin.y * scale), int(size.width * scale), int(size.height * scale)};
}

DpiLayout layoutForDpi(const WindowRect& suggested, WindowSize client, unsigned dpi) {
  return {
      .window = suggested,
      .view = {0, 0, client.width, client.height},
      .dpi = dpi,
      .scale = float(dpi) / 96.0f,
  };
}
