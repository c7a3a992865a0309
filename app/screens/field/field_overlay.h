// The overlays of the field screen. Each opening of an overlay name has one FieldOverlay,
// made when the name opens and dropped when it closes, which keeps the overlay's own state
// (a tutorial page, a selection, a running fade, its timers) across rebuilds. A name
// closed and opened again, even within one frame, gets a new one: a question asked again
// is unanswered, a notice shown again runs its full time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/global_machine.h"
#include "engine/ui/view.h"
#include "engine/world/game_view.h"
#include "field/game_machine.h"
#include "field/orvanta_game.h"
#include "screens/common/player_preferences.h"

namespace engine::ui {
class Ui;
}

namespace orvanta {

class FieldPause;

// What the overlays of one field day work with. Everything outlives the overlays. The
// pause and the player's preferences are there on the real field screen.
struct FieldScreen {
  engine::ui::Ui& ui;
  OrvantaGame& game;
  GameMachine& machine;
  GlobalMachine& global;
  FieldPause* pause = nullptr;
  PlayerPreferences* preferences = nullptr;
};

class FieldOverlay {
 public:
  virtual ~FieldOverlay() = default;
  virtual engine::ui::ViewPtr build() = 0;
};

// The overlay of `name`, or none for a name the field screen does not know.
std::unique_ptr<FieldOverlay> makeFieldOverlay(const std::string& name, FieldScreen& screen);

// The overlays of one field day, kept in step with the names open on its world.
class FieldOverlays {
 public:
  explicit FieldOverlays(FieldScreen& screen) : screen_(screen) {}

  // Makes the overlays of names opened since the last call, drops those of names closed
  // (or closed and opened again) since, and returns how to build each open one.
  engine::world::OverlayBuilders sync();
  // The overlay open under `name`, as of the last sync; nullptr if none.
  FieldOverlay* find(const std::string& name) const;
  void clear() { live_.clear(); }

 private:
  FieldScreen& screen_;
  struct Live {
    std::uint64_t opening;  // the world's number for the opening it belongs to
    std::unique_ptr<FieldOverlay> overlay;
  };
  std::map<std::string, Live> live_;
};

}  // namespace orvanta
