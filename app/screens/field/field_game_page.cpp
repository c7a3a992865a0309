#include "screens/field/field_game_page.h"

#include "engine/ui/keys.h"
#include "engine/ui/ui.h"
#include "engine/world/game_view.h"
#include "screens/field/field_pause.h"

namespace orvanta {

namespace {

// What the overlays show of the player: walking alone changes nothing on them, so a step
// does not rebuild the screen.
bool overlaysDiffer(const GameState& a, const GameState& b) {
  return a.health != b.health || a.items != b.items || a.weight != b.weight || a.maxWeight != b.maxWeight;
}

}  // namespace

// The field game host: runs the day's world in a game view with the overlay names over
// it. The world lives as long as the host.
class FieldGamePage::Game {
 public:
  Game(engine::ui::Ui& ui, GameMachine& machine, GlobalMachine& global, FieldMusic& music, const GameContent& record,
       PlayerPreferences* preferences)
      : world(ui.loop().images(), machine, music),
        host(ui, world),
        pause(world),
        screen{ui, world, machine, global, &pause, preferences},
        overlays(screen),
        player(machine) {
    world.addOverlay("HealthBar");
    if (!record.hintShown.valueOr(GameStage::field, false)) world.addOverlay("Tutorial");
  }

  OrvantaGame world;
  engine::world::GameHost host;
  FieldPause pause;
  FieldScreen screen;
  // Before the world goes: they hold timers that reach into it.
  FieldOverlays overlays;
  GameMachine& player;

  // The field's own keys, before the world's: the pause's, and a gamepad's stick, which
  // walks the player as far as it is pushed (slowly at a slight tilt, at full speed all
  // the way).
  bool control(const engine::ControlEvent& event) {
    if (const auto* s = std::get_if<engine::StickEvent>(&event)) {
      player.add(GameEvent::move({s->x, s->y}));
      return true;
    }
    return pause.control(event);
  }
};

FieldGamePage::FieldGamePage(GlobalMachine& global, GameContent record, FieldMusic& music,
                             PlayerPreferences* preferences)
    : global_(global), record_(std::move(record)), music_(music), preferences_(preferences) {}

FieldGamePage::~FieldGamePage() { hidden(); }

OrvantaGame& FieldGamePage::game() { return game_->world; }

const FieldOverlays& FieldGamePage::overlays() const { return game_->overlays; }

void FieldGamePage::shown() {
  engine::Size screen = ui().loop().window().logicalSize();
  machine_ = std::make_unique<GameMachine>(GameState::initial(record_, {screen.width, screen.height}));
  game_ = std::make_unique<Game>(ui(), *machine_, global_, music_, record_, preferences_);
  playerWatch_ = machine_->subscribe([this, last = machine_->state()](const GameState& s) mutable {
    if (overlaysDiffer(last, s)) markNeedsBuild();
    last = s;
  });
}

void FieldGamePage::hidden() {
  // The world's components still listen to the machine: the world goes first.
  playerWatch_ = {};
  game_.reset();
  machine_.reset();
}

engine::ui::ViewPtr FieldGamePage::build() {
  return engine::ui::onKey(game_->host.view(game_->overlays.sync()),
                           [game = game_.get()](const engine::ControlEvent& e) { return game->control(e); });
}

}  // namespace orvanta
