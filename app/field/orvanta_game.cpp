#include "field/orvanta_game.h"

#include <stdexcept>

#include "field/control_component.h"
#include "field/player_component.h"
#include "field/tile_generation_component.h"

namespace orvanta {

OrvantaGame::OrvantaGame(engine::Images& images, GameMachine& machine, FieldMusic& music)
    : World(images), gameMachine(machine), music_(music) {}

OrvantaGame::~OrvantaGame() {
  if (provider_) music_.stopMusic();
}

void OrvantaGame::confineCamera(Rect b) {
  camera().setBounds(float(b.left), float(b.top), float(b.right), float(b.bottom));
}

void OrvantaGame::getTileSize() {
  engine::Size v = viewport();
  confineCamera(sizing_.getTileSize({v.width, v.height}));
}

void OrvantaGame::onGameResize(engine::Size viewport) {
  World::onGameResize(viewport);
  if (auto bounds = sizing_.resize({viewport.width, viewport.height})) confineCamera(*bounds);
}

void OrvantaGame::onLoad() {
  getTileSize();
  auto player = std::make_unique<PlayerComponent>();
  engine::Size v = viewport();
  confineCamera(cameraBounds({v.width, v.height}, tileSize()));
  auto provider = std::make_unique<GameProvider>(gameMachine);
  // The roster, in the order the field is laid out.
  provider->add(std::move(player));
  provider->add(std::make_unique<TileGenerationComponent>());
  provider->add(std::make_unique<ControlComponent>());
  provider_ = &add(std::move(provider));
  music_.playMusic(musicAsset, musicVolume);
}

OrvantaGame& fieldOf(const engine::world::Component& component) {
  auto* game = dynamic_cast<OrvantaGame*>(component.world());
  if (!game) throw std::logic_error("a field component outside the field world");
  return *game;
}

}  // namespace orvanta
