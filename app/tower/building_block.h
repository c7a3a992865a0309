// The seven block shapes the tower is built from, and the two things done to a shape:
// turning it by quarter turns, and pushing it into the bottom-left corner of its box.
//
// A shape lives in a 3 x 3 box whose cells are numbered row by row from the top left:
//   0 1 2
//   3 4 5
//   6 7 8
// What is drawn or placed for a block kind is always
//   BuildingBlock::pack(availableBlocks().at(blockIndex).rotate(rotation)).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "core/ordered_map.h"

namespace orvanta {

struct BuildingBlock {
  // Cell indices 0..8. Their order means nothing, but every operation keeps it.
  std::vector<int> cells;

  // The cells turned `count` quarter turns anticlockwise about the centre cell (as drawn
  // with row 0 on top); a negative count turns the other way. 0 gives a copy. A value
  // outside the box becomes the centre cell on the first turn.
  std::vector<int> rotate(int count) const;

  // The cells moved one column left if none is in the left column, then one row down if
  // none is in the bottom row. Every catalogue shape, in every rotation, ends up touching
  // both the left column and the bottom row.
  static std::vector<int> pack(std::vector<int> cells);

  friend bool operator==(const BuildingBlock&, const BuildingBlock&) = default;
};

std::ostream& operator<<(std::ostream& out, const BuildingBlock& block);

// The catalogue, keyed by blockIndex 0..6: small corner, T, straight three, L, square,
// upright pair, cup. Its size is the number of block kinds. Built on first use.
const OrderedMap<std::int64_t, BuildingBlock>& availableBlocks();

// True if `list` holds at least one of `values`.
bool containAny(const std::vector<int>& list, std::initializer_list<int> values);

}  // namespace orvanta
