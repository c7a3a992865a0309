/*
 * Keeps an item as a variant of trash or building block and answers for both by visiting whichever
 * it holds.
 */
#include "field/pickable_item.h"

#include "core/text_form.h"

namespace orvanta {

PickableItem PickableItem::normal(std::string description, std::string image, double weight, double price) {
  return PickableItem(Normal{std::move(description), std::move(image), weight, price});
}

PickableItem PickableItem::building(int blockIndex, int weight) {
  return PickableItem(Building{"block to build tower", blockIndex, weight});
}

const std::string& PickableItem::description() const {
  // The spelled-out return type matters: without it the lambda would return a copy, and the caller
  // a dangling reference.
  return std::visit([](const auto& v) -> const std::string& { return v.description; }, value_);
}

double PickableItem::weight() const {
  // A block's weight is an int and trash's a double; std::visit needs one result type for both.
  return std::visit([](const auto& v) { return static_cast<double>(v.weight); }, value_);
}

std::string PickableItem::toString() const {
  if (const auto* n = asNormal()) {
    return "PickableItem.normal(description: " + n->description + ", image: " + n->image +
           ", weight: " + text::of(n->weight) + ", price: " + text::of(n->price) + ")";
  }
  const auto& b = std::get<Building>(value_);
  return "PickableItem.building(description: " + b.description + ", blockIndex: " + text::of(b.blockIndex) +
         ", weight: " + text::of(b.weight) + ")";
}

}  // namespace orvanta
