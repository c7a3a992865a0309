/*
 * Builds one day's field and links its parts. Loading fixes the tile size first, because the
 * scattering of the pickups depends on it, then creates the components and hands them to a
 * GameProvider that owns them. The roster and the member pointers only refer to them. Components
 * find their way back to this world through fieldOf.
 */
#include "field/orvanta_game.h"

#include <stdexcept>

#include "field/building_block_component.h"
#include "field/control_component.h"
#include "field/dead_listener.h"
#include "field/field_random.h"
#include "field/indicator_manager.h"
#include "field/player_component.h"
#include "field/portal_component.h"
#include "field/spawn_enemy_component.h"
#include "field/tile_generation_component.h"
#include "field/trash_component.h"
#include "tower/building_block.h"

namespace orvanta {

OrvantaGame::OrvantaGame(engine::Images& images, GameMachine& machine, FieldMusic& music)
    : World(images), gameMachine(machine), music_(music), random_(newDayRandom()) {}

OrvantaGame::~OrvantaGame() {
  // The pickups and threats leave the roster as they go: while it is still here.
  unmountAll();
  // A world that never finished loading has no provider and started no music, so there is nothing
  // to stop.
  if (provider_) music_.stopMusic();
}

void OrvantaGame::confineCamera(Rect b) {
  camera().setBounds(float(b.left), float(b.top), float(b.right), float(b.bottom));
}

void OrvantaGame::getTileSize() {
  engine::Size v = viewport();
  confineCamera(sizing_.fixTileSize({v.width, v.height}));
}

void OrvantaGame::onGameResize(engine::Size viewport) {
  World::onGameResize(viewport);
  // An empty result leaves the camera's bounds as they are.
  if (auto bounds = sizing_.resize({viewport.width, viewport.height})) confineCamera(*bounds);
}

void OrvantaGame::onLoad() {
  getTileSize();
  auto player = std::make_unique<PlayerComponent>();
  engine::Size v = viewport();
  confineCamera(cameraBounds({v.width, v.height}, tileSize()));
  auto portal = std::make_unique<PortalComponent>();

  double side = fieldTiles * tileSize();
  // Draws x before y from the day's generator. With tiles of 90 the side is 35 x 90 = 3150.
  auto anywhere = [&] {
    double x = side * uniform(random_);
    return Vec2{x, side * uniform(random_)};
  };
  int blockKinds = int(availableBlocks().size());
  // The draw adds 0 or 1 to the minimum of 3.
  std::vector<std::unique_ptr<BuildingBlockComponent>> blocks(std::size_t(fewestBlocks + uniformIndex(random_, 2)));
  for (auto& block : blocks) {
    int kind = uniformIndex(random_, blockKinds);
    block = std::make_unique<BuildingBlockComponent>(kind, anywhere());
  }
  // Plain pointers are collected before ownership moves to the provider; moving a unique_ptr
  // leaves the object where it is, so they stay valid. The portal comes first, then the blocks.
  std::vector<const Indicatable*> targets{portal.get()};
  for (const auto& block : blocks) targets.push_back(block.get());
  auto indicators = std::make_unique<IndicatorManager>(std::move(targets));
  indicatorManager_ = indicators.get();

  auto terrain = std::make_unique<TileGenerationComponent>();
  auto control = std::make_unique<ControlComponent>();
  auto deadListener = std::make_unique<DeadListener>();
  std::vector<std::unique_ptr<TrashComponent>> trash(trashCount);
  for (auto& piece : trash) piece = std::make_unique<TrashComponent>(anywhere());

  // In the order the field is laid out.
  auto provider = std::make_unique<GameProvider>();
  roster_.player = &provider->add(std::move(player));
  roster_.terrain = &provider->add(std::move(terrain));
  roster_.spawner = &provider->add(std::make_unique<SpawnEnemyComponent>());
  provider->add(std::move(control));
  provider->add(std::move(deadListener));
  roster_.portal = &provider->add(std::move(portal));
  provider->add(std::move(indicators));
  for (auto& block : blocks) provider->add(std::move(block));
  for (auto& piece : trash) provider->add(std::move(piece));
  provider_ = &add(std::move(provider));
  music_.playMusic(musicAsset, musicVolume);
}

// Needs a loaded world, since the provider and the arrow manager are set by onLoad.
void OrvantaGame::dropBuildingBlock(int blockIndex) {
  Vec2 player = gameMachine.state().position;
  Vec2 offset = cVectors().v196();
  // Each axis is decided alone. With an offset of 147, a player at 1575 gives 1428, while one at
  // 100 would give -47 and so gets 247.
  auto beside = [](double at, double by) { return at - by >= 0 ? at - by : at + by; };
  Vec2 at{beside(player.x, offset.x), beside(player.y, offset.y)};
  auto& block = provider_->add(std::make_unique<BuildingBlockComponent>(blockIndex, at));
  indicatorManager_->addTarget(block);
}

// Requests after death are dropped silently, including the notices of refused pickups.
void OrvantaGame::addOverlay(const std::string& name) {
  if (hasOverlay(DeadListener::deadOverlay)) return;
  World::addOverlay(name);
}

OrvantaGame& fieldOf(const engine::world::Component& component) {
  // The cast gives null both for a component in no world and for one in another kind of world, so
  // both throw.
  auto* game = dynamic_cast<OrvantaGame*>(component.world());
  if (!game) throw std::logic_error("a field component outside the field world");
  return *game;
}

}  // namespace orvanta
