// Where the window goes on a monitor: its place and size are given in units of a 96-DPI
// screen and scaled to the monitor's DPI, each product truncated toward zero (at 144 DPI,
// (10, 10) and 1280 × 720 become (15, 15) and 1920 × 1080).
//
// And where it goes when the player drags it onto a monitor of another DPI: the system
// suggests the window's new rectangle; the game's view fills the client area inside the
// frame and draws at the new monitor's scale.
#pragma once

struct WindowPoint {
  int x = 0, y = 0;
};
struct WindowSize {
  int width = 0, height = 0;
};
struct WindowRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const WindowRect&) const = default;
};
struct DpiLayout {
  WindowRect window;  // on the desktop, in pixels
  WindowRect view;    // within the window's client area, in pixels
  unsigned dpi = 96;  // what the view is told
  float scale = 1;    // pixels per unit of a 96-DPI screen, as the view draws
};

WindowRect scaledWindowRect(WindowPoint origin, WindowSize size, unsigned dpi);
// `client` is the window's client area once it has taken the suggested rectangle (its frame
// is the new DPI's where the system scales frames, the old one's elsewhere).
DpiLayout layoutForDpi(const WindowRect& suggested, WindowSize client, unsigned dpi);
