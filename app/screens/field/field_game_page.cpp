#include "screens/field/field_game_page.h"

#include "engine/ui/ui.h"

namespace orvanta {

// The field game host: runs the day's world in a game view with the overlay names over
// it. The world lives as long as the host.
class FieldGamePage::Game {
 public:
  Game(engine::ui::Ui& ui, GameMachine& machine, FieldMusic& music, const GameContent& record)
      : world(ui.loop().images(), machine, music), host(ui, world) {
    world.addOverlay("HealthBar");
    if (!record.hintShown.valueOr(GameStage::field, false)) world.addOverlay("Tutorial");
  }

  OrvantaGame world;
  engine::world::GameHost host;
};

FieldGamePage::FieldGamePage(GameContent record, FieldMusic& music, engine::world::OverlayBuilders overlays)
    : record_(std::move(record)), music_(music), overlays_(std::move(overlays)) {}

FieldGamePage::~FieldGamePage() = default;

OrvantaGame& FieldGamePage::game() { return game_->world; }

void FieldGamePage::shown() {
  engine::Size screen = ui().loop().window().logicalSize();
  machine_ = std::make_unique<GameMachine>(GameState::initial(record_, {screen.width, screen.height}));
  game_ = std::make_unique<Game>(ui(), *machine_, music_, record_);
}

void FieldGamePage::hidden() {
  // The world goes first: its components still listen to the machine.
  game_.reset();
  machine_.reset();
}

engine::ui::ViewPtr FieldGamePage::build() { return game_->host.view(overlays_); }

}  // namespace orvanta
