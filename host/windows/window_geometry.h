// Where the window goes on a monitor: its place and size are given in units of a 96-DPI
// screen and scaled to the monitor's DPI, each product truncated toward zero (at 144 DPI,
// (10, 10) and 1280 × 720 become (15, 15) and 1920 × 1080).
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

WindowRect scaledWindowRect(WindowPoint origin, WindowSize size, unsigned dpi);
