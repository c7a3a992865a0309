#include "shell/main_page.h"

#include "shell/stage_page.h"

namespace orvanta {

MainPage::MainPage(AppScope& scope) : scope_(scope) { watch(scope_.globalMachine()); }

engine::ui::ViewPtr MainPage::build() {
  GameStage stage = scope_.globalMachine().state().stage;
  if (!page_ || pageStage_ != stage) {
    // The stage may change while a button of the old page is held or its dialog is open
    // (a timer, a reply): the swap lets go of both.
    replaceChild(page_, makeStagePage(stage, scope_));
    pageStage_ = stage;
  }
  return page_->build();
}

// The Ui is taking the router down and lets go of presses and dialogs itself.
void MainPage::hidden() {
  if (!page_) return;
  hideChild(*page_);
  page_.reset();
  pageStage_.reset();
}

}  // namespace orvanta
