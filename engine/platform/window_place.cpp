/*
 * Places window rectangles on a set of displays and converts them between pixels and screen units.
 * Each function first finds the display the rectangle overlaps most, then works relative to it.
 * With no overlap, each has its own fallback.
 */
#include "engine/platform/window_place.h"

#include <algorithm>

namespace engine {

namespace {

// The display a rectangle overlaps most, each display's rectangle as `boundsOf` tells it;
// null when it overlaps none.
template <class BoundsOf>
const Display* mostOverlapped(Rect r, const std::vector<Display>& displays, BoundsOf boundsOf) {
  const Display* best = nullptr;
  // Starting from zero with a strict comparison, a display that is merely touched never counts,
  // and a tie goes to the earlier one.
  float bestArea = 0;
  for (const auto& d : displays) {
    Rect seen = r.intersect(boundsOf(d));
    if (float area = seen.width * seen.height; area > bestArea) {
      best = &d;
      bestArea = area;
    }
  }
  return best;
}

Rect bounds(const Display& d) { return d.bounds; }

// The corner stays and only the size shrinks: 3840 wide at scale 2 is 1920 units.
Rect inUnits(const Display& d) { return {d.bounds.x, d.bounds.y, d.bounds.width / d.scale, d.bounds.height / d.scale}; }

}  // namespace

Rect fitIntoWorkArea(Rect place, const std::vector<Display>& displays) {
  if (displays.empty()) return place;
  const Display* on = mostOverlapped(place, displays, bounds);
  const Rect work = (on ? *on : displays.front()).workArea;
  // Shrinking comes first: it keeps the upper limits of the clamps below from falling under the
  // lower ones.
  Rect fitted{place.x, place.y, std::min(place.width, work.width), std::min(place.height, work.height)};
  if (!on) {
    fitted.x = work.x + (work.width - fitted.width) / 2;
    fitted.y = work.y + (work.height - fitted.height) / 2;
  }
  // In a work area from 0 to 1920, a window 600 wide at x 1800 moves to 1320.
  fitted.x = std::clamp(fitted.x, work.x, work.right() - fitted.width);
  fitted.y = std::clamp(fitted.y, work.y, work.bottom() - fitted.height);
  return fitted;
}

Rect toScreenUnits(Rect pixels, const std::vector<Display>& displays) {
  const Display* d = mostOverlapped(pixels, displays, bounds);
  if (!d) return pixels;
  return {d->bounds.x + (pixels.x - d->bounds.x) / d->scale, d->bounds.y + (pixels.y - d->bounds.y) / d->scale,
          pixels.width / d->scale, pixels.height / d->scale};
}

Rect fromScreenUnits(Rect units, const std::vector<Display>& displays) {
  // The rectangle is in units, so it is matched against the displays' extents in units.
  const Display* d = mostOverlapped(units, displays, inUnits);
  if (!d) {
    const float scale = displays.empty() ? 1.f : displays.front().scale;
    return {units.x, units.y, units.width * scale, units.height * scale};
  }
  return {d->bounds.x + (units.x - d->bounds.x) * d->scale, d->bounds.y + (units.y - d->bounds.y) * d->scale,
          units.width * d->scale, units.height * d->scale};
}

}  // namespace engine
