// CoverPage: the screen shown while the game is on the cover stage. It runs the cover's
// own little flow of five pages — main menu, name, difficulty, save slot, load slot —
// always starting at the main menu, and never changes the game's stage itself: the
// chosen slot or the loaded game reaches GlobalMachine as an event, and the stage that
// follows replaces the whole cover.
//
// Escape runs the back action of the page on screen (the main menu has none); while a
// dialog is open, Escape belongs to the dialog.
#pragma once

#include <memory>

#include "core/global_machine.h"
#include "engine/state/subscription.h"
#include "engine/ui/screen.h"
#include "screens/story/cover_frame.h"
#include "store/save_repo.h"

namespace orvanta {

class CoverPage final : public engine::ui::Screen {
 public:
  // Both must outlive the screen.
  CoverPage(GlobalMachine& machine, SaveRepo& saves);

  engine::ui::ViewPtr build() override;
  void shown() override;

 private:
  enum class CoverStage { game, name, difficulty, save, load };

  void setStage(CoverStage stage);
  std::unique_ptr<CoverSubpage> makePage(CoverStage stage);
  bool key(const engine::ControlEvent& event);

  GlobalMachine& machine_;
  SaveRepo& saves_;
  std::unique_ptr<CoverSubpage> page_;
};

}  // namespace orvanta
