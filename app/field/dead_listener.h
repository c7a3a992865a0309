// DeadListener: the death watch. When the player's health drops below 0 it stops the
// world and opens the death screen ("Dead"). Health exactly 0 is still alive. Death wins
// over the portal: a leave question asked in the frame he died is withdrawn before anyone
// sees it, so a dead man never settles his day.
#pragma once

#include "engine/state/subscription.h"
#include "engine/world/component.h"

namespace orvanta {

class DeadListener final : public engine::world::Component {
 public:
  static constexpr const char* deadOverlay = "Dead";

 protected:
  void onMount() override;
  void onRemove() override;

 private:
  engine::Subscription states_;
};

}  // namespace orvanta
