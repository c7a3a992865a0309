// TowerState: the tower, the player's blocks, the rotation every block is turned by, and
// the preview of where the dragged block would land.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/ordered_map.h"

namespace orvanta {

struct TowerState {
  using Counts = OrderedMap<std::int64_t, std::int64_t>;
  // Column -> layers of the previewed block in that column. A column appears only when
  // it has such layers; the order of the layers means nothing.
  using Preview = std::map<std::int64_t, std::vector<std::int64_t>>;

  // Quarter turns applied to every block, 0..3.
  int rotation = 0;
  // Height of each column 0..4; layers 0 .. height - 1 are filled, nothing above.
  Counts towerBuilt;
  // Blocks owned per kind; a missing kind is owned none of.
  Counts blocks;
  // Previewed cells that may be placed, and those that may not.
  Preview valid;
  Preview notvalid;
  // Every column has reached the goal height; worked out when a block is dropped.
  bool isFinish = false;

  friend bool operator==(const TowerState&, const TowerState&) = default;

  std::string toString() const;
};

inline std::ostream& operator<<(std::ostream& out, const TowerState& state) {
  return out << state.toString();
}

}  // namespace orvanta
