/*
 * Turns four repeating world timers into child components. Loading reads the difficulty once and
 * derives the pace and the timers from it, so a later change of difficulty does not reach them.
 * Each firing combines the camera's current centre with the last known viewport size, draws a
 * placement from the day's generator and adds the threat as a child.
 */
#include "field/spawn_enemy_component.h"

#include <chrono>

#include "engine/world/world.h"
#include "field/empty_component.h"
#include "field/explosion_component.h"
#include "field/game_provider.h"
#include "field/ghost_component.h"
#include "field/mosquito_group_component.h"
#include "field/orvanta_game.h"
#include "field/sizes.h"
#include "field/zombie_component.h"

namespace orvanta {

namespace {
engine::Duration seconds(double s) {
  return std::chrono::duration_cast<engine::Duration>(std::chrono::duration<double>(s));
}
}  // namespace

SpawnEnemyComponent::SpawnEnemyComponent() { drawChildrenAmongSiblings = true; }

void SpawnEnemyComponent::onLoad() {
  random_ = &fieldOf(*this).random();
  engine::Size v = world()->viewport();
  size_ = {v.width, v.height};
  difficulty_ = gameMachineOf(*this).state().difficulty;
  pace_ = threatPace(difficulty_);
  // Drawn before the timers are made, because the explosion timer takes its period when it is
  // created.
  explosionPeriod_ = drawExplosionPeriod(pace_, *random_);
  engine::world::World& w = *world();
  zombies_ = w.every(seconds(pace_.zombie), [this](std::int64_t) { spawnZombie(); });
  ghosts_ = w.every(seconds(pace_.ghost), [this](std::int64_t) { spawnGhost(); });
  mosquitoes_ = w.every(seconds(pace_.mosquito), [this](std::int64_t) { spawnMosquitoes(); });
  explosions_ = w.every(seconds(explosionPeriod_), [this](std::int64_t) { spawnExplosion(); });
  for (const char* asset : {ZombieComponent::sheetAsset, GhostComponent::imageAsset, MosquitoComponent::sheetAsset,
                            ExplosionComponent::sheetAsset}) {
    // A picture that fails to load is skipped, and the timers run regardless.
    if (auto picture = w.images().load(asset, engine::Smoothing::nearest)) threatPictures_.push_back(picture.value());
  }
}

void SpawnEnemyComponent::render(engine::Canvas& canvas) {
  // Preparing needs a canvas, so it waits for the first render and the flag keeps it from
  // repeating every frame.
  if (picturesPrepared_) return;
  for (const auto& picture : threatPictures_) canvas.prepare(*picture);
  picturesPrepared_ = true;
}

void SpawnEnemyComponent::onRemove() {
  // The timer callbacks capture this, so they must not fire once the spawner has gone.
  for (engine::Timer* t : {&zombies_, &ghosts_, &mosquitoes_, &explosions_}) t->cancel();
}

void SpawnEnemyComponent::onGameResize(engine::Size viewport) {
  Component::onGameResize(viewport);
  size_ = {viewport.width, viewport.height};
}

ScreenView SpawnEnemyComponent::screen() const { return {toVec2(world()->camera().centre()), size_}; }

Vec2 SpawnEnemyComponent::zombiePosition() { return orvanta::zombiePosition(screen(), *random_); }
GhostThrow SpawnEnemyComponent::ghostDimension() { return orvanta::ghostDimension(screen(), cVectors().vratio(), *random_); }
SwarmFlight SpawnEnemyComponent::mosquitoDimension() { return orvanta::mosquitoDimension(screen(), *random_); }
Vec2 SpawnEnemyComponent::explodeDimension() { return orvanta::explodeDimension(screen(), *random_); }

void SpawnEnemyComponent::spawnZombie() {
  // At the cap an empty component is added instead and the count stays, so the timer simply tries
  // again next period.
  if (!mayAddZombie(zombieCount_, pace_.zombieCap)) {
    add(std::make_unique<EmptyComponent>());
    return;
  }
  ++zombieCount_;
  // The callback gives the place back by lowering the count; it captures this, so it must not run
  // after the spawner is destroyed.
  add(std::make_unique<ZombieComponent>(zombiePosition(), [this] { --zombieCount_; }));
}

void SpawnEnemyComponent::spawnGhost() { add(std::make_unique<GhostComponent>(ghostDimension())); }

void SpawnEnemyComponent::spawnMosquitoes() {
  // Drawn in its own statement: C++ leaves the order of argument evaluation open, and a fixed
  // order of draws keeps a seeded day repeatable.
  SwarmFlight flight = mosquitoDimension();
  add(std::make_unique<MosquitoGroupComponent>(flight, swarmOffsets(cVectors().vratio(), *random_)));
}

void SpawnEnemyComponent::spawnExplosion() {
  // The centre is drawn before the radius for the same reason.
  Vec2 centre = explodeDimension();
  add(std::make_unique<ExplosionComponent>(centre, drawExplosionRadius(cVectors().vratio(), *random_)));
}

}  // namespace orvanta
