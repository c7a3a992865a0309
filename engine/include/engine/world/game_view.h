// The world inside the view toolkit. A GameHost, owned by the screen that shows the
// world, ticks the world on every frame of the loop's world clock and pauses the loop's
// world clock with it. Its view sizes the world to the space it is given, draws it, turns
// pointer drags into world drags, hands the world the keys that come down the tree to it
// (keys.h) and shows the world's named overlays above it as ordinary views.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/state/subscription.h"
#include "engine/ui/ui.h"
#include "engine/world/world.h"

namespace engine::world {

using OverlayBuilders = std::map<std::string, std::function<ui::ViewPtr()>>;

class GameHost {
 public:
  GameHost(ui::Ui& ui, World& world);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // The world with the overlays that are open, built by name from `builders` (a name
  // without a builder shows nothing).
  ui::ViewPtr view(const OverlayBuilders& builders);

 private:
  ui::Ui& ui_;
  World& world_;
  Subscription tick_;
};

}  // namespace engine::world
