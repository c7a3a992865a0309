#include "shell/main_page.h"

#include "engine/ui/layout.h"
#include "shell/stage_page.h"

namespace orvanta {

MainPage::MainPage(AppScope& scope) : scope_(scope), notice_(scope.saveRepo(), [this] { markNeedsBuild(); }) {
  watch(scope_.globalMachine());
}

engine::ui::ViewPtr MainPage::build() {
  GameStage stage = scope_.globalMachine().state().stage;
  if (!page_ || pageStage_ != stage) {
    // The stage may change while a button of the old page is held or its dialog is open
    // (a timer, a reply): the swap lets go of both.
    replaceChild(page_, makeStagePage(stage, scope_));
    pageStage_ = stage;
  }
  // One shape with the notice or without, so that what the page keeps by its place in the
  // tree (a scroll, a press) stays with it when the notice comes or goes.
  engine::ui::ViewPtr notice = notice_.build();
  return engine::ui::stack({page_->build(), notice ? notice : engine::ui::empty()}, engine::ui::Alignment::topLeft(),
                           /*expand=*/true);
}

// The Ui is taking the router down and lets go of presses and dialogs itself.
void MainPage::hidden() {
  if (!page_) return;
  hideChild(*page_);
  page_.reset();
  pageStage_.reset();
}

}  // namespace orvanta
