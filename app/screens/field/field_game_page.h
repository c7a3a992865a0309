// FieldGamePage: the screen of one field day. From the player's record it makes the
// day's GameMachine (standing near the bottom middle of the field, empty bag, the
// record's health, difficulty and goods) and shows the field world in a game view with
// its overlays: "HealthBar" always, and "Tutorial" until the field's hint has been shown.
// The world's components, the overlays' buttons and the overlays themselves open and
// close the others by name; each is drawn by its view over the world, latest on top.
// The machine and the world, with all the day's components and overlays, go with the
// screen.
#pragma once

#include <memory>

#include "core/game_content.h"
#include "core/global_machine.h"
#include "engine/state/subscription.h"
#include "engine/ui/screen.h"
#include "field/field_music.h"
#include "field/game_machine.h"
#include "field/orvanta_game.h"
#include "screens/field/field_overlay.h"

namespace orvanta {

class FieldGamePage final : public engine::ui::Screen {
 public:
  // `preferences` (null in tests that need none) outlives the page.
  FieldGamePage(GlobalMachine& global, GameContent record, FieldMusic& music, PlayerPreferences* preferences = nullptr);
  ~FieldGamePage() override;

  // Only while the page is up.
  GameMachine& gameMachine() { return *machine_; }
  OrvantaGame& game();
  const FieldOverlays& overlays() const;

  void shown() override;
  void hidden() override;
  engine::ui::ViewPtr build() override;

 private:
  class Game;

  GlobalMachine& global_;
  GameContent record_;
  FieldMusic& music_;
  PlayerPreferences* preferences_;
  std::unique_ptr<GameMachine> machine_;
  std::unique_ptr<Game> game_;
  engine::Subscription playerWatch_;
};

}  // namespace orvanta
