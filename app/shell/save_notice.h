// The notice that the game could not be saved: a panel at the top of every stage, above
// whatever the player is doing, with the reason the disk gave (full, locked, gone). It
// does not stop the game; it stays until the player presses "OK", or until a later save
// reaches the disk after all. Every save writes the whole record, so the next one tries
// again by itself; what the file held before is kept meanwhile.
//
// A game whose save file could never be opened says so on the cover's slot lists instead
// (cover_slot_pages.h): it has no write to fail.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/state/subscription.h"
#include "engine/ui/view.h"
#include "store/save_repo.h"

namespace orvanta {

class SaveNotice {
 public:
  static constexpr const char* title = "Your game could not be saved.";
  static constexpr const char* keptBefore = "What was saved before is kept. The game tries again at its next save.";

  // `changed` is told when the notice comes or goes; `saves` outlives this.
  SaveNotice(SaveRepo& saves, std::function<void()> changed);

  // The panel, placed for a stack over the whole window; null while there is nothing to tell.
  engine::ui::ViewPtr build();

 private:
  SaveRepo& saves_;
  std::function<void()> changed_;
  std::optional<std::string> reason_;  // of the failed write shown, until dismissed
  engine::Subscription watch_;
};

}  // namespace orvanta
