/*
 * Stores tiles, counting a cell only when it was empty.
 */
#include "field/terrain_map.h"

namespace orvanta {

void TerrainMap::set(GridCell c, Tile t) {
  auto& slot = cells_[index(c)];
  if (!slot) ++size_;
  slot = t;
}

}  // namespace orvanta
