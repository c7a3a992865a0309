// The router's table: the screen of each stage — the cover, the field, the day and the
// rest. A page is made when its stage begins and dropped when another stage begins; while
// its stage lasts it keeps its own state (a page index, a selection) across rebuilds.
#pragma once

#include <memory>

#include "shell/app_scope.h"
#include "core/game_stage.h"
#include "engine/ui/screen.h"

namespace orvanta {

std::unique_ptr<engine::ui::Screen> makeStagePage(GameStage stage, AppScope& scope);

}  // namespace orvanta
