// Where the window opens: the place kept from the last time, made to fit the displays
// there are now. Plain functions of a table of displays, so every desktop can be tried
// without one.
#pragma once

#include <vector>

#include "engine/render/geometry.h"

namespace engine {

// The window's place as it is kept: the rectangle of the window while neither maximised
// nor minimised (the one it goes back to), and whether it was maximised over it.
struct WindowPlace {
  Rect rect;
  bool maximised = false;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// One display of the desktop, in its own pixels: all of it, the part of it that windows
// may take (without the task bars and docks), and its scale: how many of its pixels make
// one pixel of a 96-DPI screen (1.5 at 144 DPI).
struct Display {
  Rect bounds;
  Rect workArea;
  float scale = 1;
};

// A remembered place made to fit: inside the work area of the display it overlaps most,
// or of the first display (the main one) when it overlaps none. It keeps its size up to
// the work area's and moves only as far as it must to lie wholly inside; a place on no
// display opens centred on the main one. With no display known it is left as it is.
Rect fitIntoWorkArea(Rect place, const std::vector<Display>& displays);

// A window's place told in screen units: each display keeps its top-left corner where it
// is, and lengths from there are divided by its scale. The window is told by the display
// it overlaps most; on none, it is left as it is. fromScreenUnits undoes it, by the
// display the place overlaps most when each display is measured in units too; on none,
// only the size is scaled, by the first display's scale (the main one's).
Rect toScreenUnits(Rect pixels, const std::vector<Display>& displays);
Rect fromScreenUnits(Rect units, const std::vector<Display>& displays);

}  // namespace engine
