/*
 * Watches the global machine and, on each build, makes a new page only when none exists or the
 * stage has changed.
 */
#include "core/main_page.h"

namespace orvanta {

MainPage::MainPage(AppScope& scope) : scope_(scope) { watch(scope_.globalMachine()); }

engine::ui::ViewPtr MainPage::build() {
  GameStage stage = scope_.globalMachine().state().stage;
  if (!page_ || pageStage_ != stage) {
    page_ = makeStagePage(stage, StageContext{scope_, ui(), [this] { markNeedsBuild(); }});
    pageStage_ = stage;
  }
  return page_->build();
}

}  // namespace orvanta
