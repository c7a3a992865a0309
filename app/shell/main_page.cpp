#include "shell/main_page.h"

#include "shell/stage_page.h"

namespace orvanta {

MainPage::MainPage(AppScope& scope) : scope_(scope) { watch(scope_.globalMachine()); }

engine::ui::ViewPtr MainPage::build() {
  GameStage stage = scope_.globalMachine().state().stage;
  if (!page_ || pageStage_ != stage) {
    // Building runs between input and painting, never inside a tap's handler, so the old
    // page can go at once.
    dropPage();
    page_ = makeStagePage(stage, scope_);
    pageStage_ = stage;
    showChild(*page_);
  }
  return page_->build();
}

void MainPage::hidden() { dropPage(); }

void MainPage::dropPage() {
  if (!page_) return;
  hideChild(*page_);
  page_.reset();
  pageStage_.reset();
}

}  // namespace orvanta
