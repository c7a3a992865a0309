// FieldGamePage: the screen of one field day. From the player's record it makes the
// day's GameMachine (standing near the bottom middle of the field, empty bag, the
// record's health, difficulty and goods) and shows the field world in a game view with
// its overlays: "HealthBar" always, and "Tutorial" until the field's hint has been shown.
// The machine and the world, with all the day's components, go with the screen.
#pragma once

#include <memory>

#include "core/game_content.h"
#include "engine/ui/screen.h"
#include "engine/world/game_view.h"
#include "field/field_music.h"
#include "field/game_machine.h"
#include "field/orvanta_game.h"

namespace orvanta {

class FieldGamePage final : public engine::ui::Screen {
 public:
  // `overlays` builds the views of the overlay names that have one; a name without a
  // view is remembered as open but shows nothing.
  FieldGamePage(GameContent record, FieldMusic& music, engine::world::OverlayBuilders overlays = {});
  ~FieldGamePage() override;

  // Only while the page is up.
  GameMachine& gameMachine() { return *machine_; }
  OrvantaGame& game();

  void shown() override;
  void hidden() override;
  engine::ui::ViewPtr build() override;

 private:
  class Game;

  GameContent record_;
  FieldMusic& music_;
  engine::world::OverlayBuilders overlays_;
  std::unique_ptr<GameMachine> machine_;
  std::unique_ptr<Game> game_;
};

}  // namespace orvanta
