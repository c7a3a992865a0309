/*
 * Keeps one page of the cover at a time and swaps it when that page's callback asks. The callbacks
 * made in makePage carry their target stage to setStage, which replaces page_ and asks for a
 * rebuild. Pages are made anew on each change, so what was typed or chosen in one is lost unless
 * it went to the machine.
 */
#include "screens/story/cover_page.h"

#include <SDL_keycode.h>

#include <variant>

#include "engine/ui/keys.h"
#include "engine/ui/ui.h"
#include "screens/story/cover_difficulty_page.h"
#include "screens/story/cover_main_page.h"
#include "screens/story/cover_name_page.h"
#include "screens/story/cover_slot_pages.h"

namespace orvanta {

using namespace engine::ui;

CoverPage::CoverPage(GlobalMachine& machine, SaveRepo& saves) : machine_(machine), saves_(saves) {}

// Until this runs page_ is null, which build() and key() both allow for.
void CoverPage::shown() { page_ = makePage(CoverStage::game); }

// Escape counts as handled on the main menu too, although back() does nothing there; key releases
// are passed over.
bool CoverPage::key(const engine::ControlEvent& event) {
  const auto* key = std::get_if<engine::KeyEvent>(&event);
  if (!key || !key->down || key->key != SDLK_ESCAPE || !page_) return false;
  page_->back();
  return true;
}

void CoverPage::setStage(CoverStage stage) {
  // The page left may be the one whose button handler is running.
  ui().destroyLater(std::move(page_));
  page_ = makePage(stage);
  markNeedsBuild();
}

std::unique_ptr<CoverSubpage> CoverPage::makePage(CoverStage stage) {
  // The stage is captured by value because the callback runs after makePage has returned.
  auto go = [this](CoverStage next) { return [this, next] { setStage(next); }; };
  switch (stage) {
    case CoverStage::game:
      return std::make_unique<CoverMainPage>(ui(), go(CoverStage::name), go(CoverStage::load));
    case CoverStage::name:
      return std::make_unique<CoverNamePage>(ui(), machine_, go(CoverStage::difficulty), go(CoverStage::game));
    case CoverStage::difficulty:
      return std::make_unique<CoverDifficultyPage>(ui(), machine_, go(CoverStage::save), go(CoverStage::name));
    case CoverStage::save:
      return std::make_unique<CoverSavePage>(ui(), machine_, saves_, go(CoverStage::difficulty));
    case CoverStage::load:
      return std::make_unique<CoverLoadPage>(ui(), machine_, saves_, go(CoverStage::game));
  }
  return nullptr;
}

ViewPtr CoverPage::build() {
  return onKey(coverBackground(page_ ? page_->build() : empty()),
               [this](const engine::ControlEvent& event) { return key(event); });
}

}  // namespace orvanta
