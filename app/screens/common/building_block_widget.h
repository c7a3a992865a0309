// The one drawing of a block shape, used wherever a block is shown: the bag, the day
// summary, both tutorials and the tower screen.
//
// It draws pack(availableBlocks()[blockIndex].rotate(rotation)) as a 3 x 3 grid inset by
// 4 pixels on every side, row 0 at the top; each cell is a square a third of the inner
// width, a filled cell shows "assets/images/block.png" and an empty one nothing. It takes
// the room it is given, so callers size it (80 x 80 in the summary, 100 x 100 on the
// tower screen). A kind outside the catalogue draws nothing.
#pragma once

#include "engine/ui/view.h"

namespace orvanta {

struct BuildingBlockWidget {
  int blockIndex = 0;
  int rotation = 0;

  engine::ui::ViewPtr build() const;
};

}  // namespace orvanta
