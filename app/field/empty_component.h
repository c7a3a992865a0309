// EmptyComponent: what a spawn yields when it makes nothing (a zombie over the cap). It
// leaves the world the moment it has loaded.
#pragma once

#include "engine/world/component.h"

namespace orvanta {

class EmptyComponent final : public engine::world::Component {
 protected:
  void onLoad() override { removeFromParent(); }
};

}  // namespace orvanta
