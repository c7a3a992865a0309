// PickableItem: one entry of the player's bag.
//
// Either trash (`normal`), which the day summary sells, or a building block (`building`),
// which the tower needs. Both answer `weight`, which the bag adds up as a number. Items
// are plain values compared by all their fields.
#pragma once

#include <ostream>
#include <string>
#include <variant>

namespace orvanta {

class PickableItem {
 public:
  struct Normal {
    std::string description;
    std::string image;  // base name of the picture, "wood" for wood.png
    double weight = 0;
    double price = 0;
    friend bool operator==(const Normal&, const Normal&) = default;
  };
  struct Building {
    std::string description;
    int blockIndex = 0;  // shape in the block catalogue
    int weight = 0;      // the shape's number of cells
    friend bool operator==(const Building&, const Building&) = default;
  };

  static PickableItem normal(std::string description, std::string image, double weight, double price);
  // A building block is always described as "block to build tower".
  static PickableItem building(int blockIndex, int weight);

  const Normal* asNormal() const { return std::get_if<Normal>(&value_); }
  const Building* asBuilding() const { return std::get_if<Building>(&value_); }
  const std::string& description() const;
  double weight() const;

  friend bool operator==(const PickableItem&, const PickableItem&) = default;

  // "PickableItem.normal(description: A coke can., image: can, weight: 0.7, price: 0.3)"
  // or "PickableItem.building(description: block to build tower, blockIndex: 5, weight: 2)".
  std::string toString() const;

 private:
  explicit PickableItem(std::variant<Normal, Building> value) : value_(std::move(value)) {}
  std::variant<Normal, Building> value_;
};

inline std::ostream& operator<<(std::ostream& out, const PickableItem& item) { return out << item.toString(); }

}  // namespace orvanta
