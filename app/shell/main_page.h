// MainPage: the game's one top-level screen. It watches the GlobalMachine and shows the
// page of the current stage. A new state of the same stage builds the shown page again
// (it keeps its own state); a new stage replaces the page. Pages are swapped in place, so
// there is no going back from one stage to the previous. Above every page, the notice
// that a save failed (save_notice.h).
#pragma once

#include <memory>
#include <optional>

#include "shell/app_scope.h"
#include "shell/save_notice.h"
#include "core/game_stage.h"
#include "engine/ui/screen.h"

namespace orvanta {

class MainPage final : public engine::ui::Screen {
 public:
  // `scope` outlives the page.
  explicit MainPage(AppScope& scope);

  engine::ui::ViewPtr build() override;
  void hidden() override;

  // The page on screen and its stage (for tests): null before the first build.
  engine::ui::Screen* page() const { return page_.get(); }
  std::optional<GameStage> pageStage() const { return pageStage_; }

 private:
  AppScope& scope_;
  std::unique_ptr<engine::ui::Screen> page_;
  std::optional<GameStage> pageStage_;
  SaveNotice notice_;
};

}  // namespace orvanta
