/*
 * Holds the shop's fixed catalogue and formats a single entry as text.
 */
#include "goods.h"

#include "text_form.h"

namespace orvanta {

std::string Goods::toString() const {
  return "Goods(name: " + name + ", image: " + image + ", description: " + description +
         ", price: " + text::of(price) + ", type: " + text::of(type) + ")";
}

const std::vector<Goods>& availableGoods() {
  // The descriptions are the shop's own words, kept exactly as they are.
  static const std::vector<Goods> catalogue{
      {"Shoe", "shoe", "An old shoe. Increase your speed", 2.5, allGoods::Shoe},
      {"Jacket", "jacket", "Protect you from the damage", 5.0, allGoods::Jacket},
      {"Phone", "phone", "You can know where the building is.", 5.0, allGoods::Phone},
      {"Basket", "basket", "Increase you maximum loading", 2.0, allGoods::Basket},
  };
  // The static vector lives until the program ends, so callers may keep this reference; the
  // language builds it once even when first calls overlap on several threads.
  return catalogue;
}

}  // namespace orvanta
