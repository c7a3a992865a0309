// The shop catalogue: what can be bought, for how much, and which owned-flag of the
// record a purchase sets.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game_stage.h"

namespace orvanta {

struct Goods {
  std::string name;
  // The picture is "assets/images/" + image + ".png".
  std::string image;
  std::string description;
  double price = 0;
  allGoods type = allGoods::Shoe;

  friend bool operator==(const Goods&, const Goods&) = default;

  // "Goods(name: Shoe, image: shoe, description: ..., price: 2.5, type: allGoods.Shoe)".
  std::string toString() const;
};

inline std::ostream& operator<<(std::ostream& out, const Goods& good) {
  return out << good.toString();
}

// The fixed catalogue in shop order: Shoe, Jacket, Phone, Basket. Built on first use.
const std::vector<Goods>& availableGoods();

}  // namespace orvanta
