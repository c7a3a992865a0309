/*
 * Holds the trash catalogue and turns an entry into a bag item. Weight and price are functions of
 * a random generator, which the fixed ones ignore, so item() treats fixed and varying trash alike.
 */
#include "field/trash.h"

#include <cstdio>
#include <cstdlib>

#include "field/field_random.h"
#include "field/sizes.h"

namespace orvanta {

double twoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return std::strtod(text, nullptr);
}

PickableItem Trash::item(std::mt19937& random) const {
  // Weight is drawn before price in separate statements, because the order in which call arguments
  // are evaluated is unspecified and a seeded run could otherwise differ.
  double w = weight(random);
  double p = price(random);
  return PickableItem::normal(description, name, w, p);
}

const std::vector<Trash>& availableTrashs() {
  static const std::vector<Trash> catalogue = [] {
    auto fixed = [](double value) { return [value](std::mt19937&) { return value; }; };
    const SizeTable& sizes = cVectors();
    return std::vector<Trash>{
        {"wood", "A mouldy wood", fixed(1.5), fixed(0.4), sizes.v64()},
        {"bag", "A bag of trash", [](std::mt19937& r) { return twoDecimals(2 + 2 * uniform(r)); },
         [](std::mt19937& r) { return twoDecimals(0.2 + 0.6 * uniform(r)); }, sizes.v96()},
        {"bottle", "A beer bottle. No beer inside.", fixed(1.0), fixed(0.3), sizes.v64()},
        {"can", "A coke can.", fixed(0.7), fixed(0.3), sizes.v48()},
    };
  }();
  return catalogue;
}

}  // namespace orvanta
