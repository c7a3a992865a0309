// FieldRoster: what is on today's field, by kind, for whoever must find it — the tests,
// the benchmark and the autoplayer — without searching the component tree. The world
// enters the things it lays out when the day starts; pickups and threats join as they
// come onto the field and leave as they go, picked up, fallen behind or burnt out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace orvanta {

class BuildingBlockComponent;
class ExplosionComponent;
class GhostComponent;
class MosquitoGroupComponent;
class PlayerComponent;
class PortalComponent;
class SpawnEnemyComponent;
class TileGenerationComponent;
class TrashComponent;
class ZombieComponent;

// The members of one kind, in the order they came.
template <class C>
class RosterList {
 public:
  void join(C& member) { members_.push_back(&member); }
  void leave(const C& member) { std::erase(members_, &member); }

  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }
  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }

 private:
  std::vector<C*> members_;
};

struct FieldRoster {
  // For the whole day.
  PlayerComponent* player = nullptr;
  PortalComponent* portal = nullptr;
  SpawnEnemyComponent* spawner = nullptr;
  TileGenerationComponent* terrain = nullptr;
  // Come and go.
  RosterList<BuildingBlockComponent> blocks;
  RosterList<TrashComponent> trash;
  RosterList<ZombieComponent> zombies;
  RosterList<GhostComponent> ghosts;
  RosterList<MosquitoGroupComponent> swarms;
  RosterList<ExplosionComponent> explosions;
};

}  // namespace orvanta
