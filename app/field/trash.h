// Trash: what lies about the mountain besides the building blocks, and sells for a little
// in the day summary. The catalogue `availableTrashs` is fixed: wood, a bag of trash, a
// bottle and a can. Most weigh and sell for a fixed amount; a bag of trash is different
// every time it is weighed (2.00 to 4.00, selling for 0.20 to 0.80), so a bag the player
// could not carry a moment ago may be light enough on his next try.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "field/geometry.h"
#include "field/pickable_item.h"

namespace orvanta {

struct Trash {
  // Also the picture's base name: "wood" is wood.png.
  std::string name;
  std::string description;
  // Asked afresh at every pickup attempt.
  std::function<double(std::mt19937&)> weight;
  std::function<double(std::mt19937&)> price;
  // How big it lies on the field, in world units.
  Vec2 size;

  // The bag entry for one attempt to pick it up, with freshly drawn weight and price.
  PickableItem item(std::mt19937& random) const;
};

// The catalogue, in its fixed order; made on first use, with the sizes of that moment.
const std::vector<Trash>& availableTrashs();

// `value` written with two decimals and read back, as a scale would show it: 2.3456
// becomes 2.35.
double twoDecimals(double value);

}  // namespace orvanta
