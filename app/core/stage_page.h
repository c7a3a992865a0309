// One stage of the game as the router shows it: the cover, the field, the tower and the
// rest. A page is made when its stage begins and dropped when another stage begins; while
// its stage lasts it keeps its own state (a page index, a selection) across rebuilds.
#pragma once

#include <functional>
#include <memory>

#include "core/app_scope.h"
#include "core/game_stage.h"
#include "engine/ui/view.h"

namespace engine::ui {
class Ui;
}

namespace orvanta {

// What a page is made with.
struct StageContext {
  AppScope& scope;
  engine::ui::Ui& ui;
  // Asks for the page to be built again (after a change of its own state).
  std::function<void()> rebuild;
};

class StagePage {
 public:
  virtual ~StagePage() = default;
  virtual engine::ui::ViewPtr build() = 0;
};

// The router's table: the page of each stage.
std::unique_ptr<StagePage> makeStagePage(GameStage stage, const StageContext& context);

}  // namespace orvanta
