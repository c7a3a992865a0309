// VictoryDialog: what the player reads once the tower is finished. Only its button
// closes it: "Get your reward" sends changeStage(ending), then takes the dialog down.
#pragma once

#include <functional>

#include "core/global_machine.h"
#include "engine/ui/view.h"

namespace orvanta {

struct VictoryDialog {
  GlobalMachine& machine;
  std::function<void()> close;

  engine::ui::ViewPtr build() const;
};

}  // namespace orvanta
