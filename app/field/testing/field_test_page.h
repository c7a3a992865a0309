// For the world's tests: a bare screen with one field day — the day's GameMachine made
// from a record and the world running in a game view — without the field screen's
// overlay views. The world goes before the machine, as on the real screen.
#pragma once

#include <memory>

#include "core/game_content.h"
#include "engine/ui/ui.h"
#include "engine/world/game_view.h"
#include "field/field_music.h"
#include "field/game_machine.h"
#include "field/orvanta_game.h"

namespace orvanta {

class FieldTestPage final : public engine::ui::Screen {
 public:
  FieldTestPage(GameContent record, FieldMusic& music) : record_(std::move(record)), music_(music) {}

  GameMachine& gameMachine() { return *machine_; }
  OrvantaGame& game() { return day_->world; }

  void shown() override {
    engine::Size screen = ui().loop().window().logicalSize();
    machine_ = std::make_unique<GameMachine>(GameState::initial(record_, {screen.width, screen.height}));
    day_ = std::make_unique<Day>(ui(), *machine_, music_);
  }
  void hidden() override {
    day_.reset();
    machine_.reset();
  }
  engine::ui::ViewPtr build() override { return day_->host.view({}); }

 private:
  struct Day {
    Day(engine::ui::Ui& ui, GameMachine& machine, FieldMusic& music)
        : world(ui.loop().images(), machine, music), host(ui, world) {}
    OrvantaGame world;
    engine::world::GameHost host;
  };

  GameContent record_;
  FieldMusic& music_;
  std::unique_ptr<GameMachine> machine_;
  std::unique_ptr<Day> day_;
};

}  // namespace orvanta
