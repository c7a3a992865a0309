// For the world's tests: one field day on the bare test page, run through the harness
// with a fixed seed (the world opens its overlays by name; no views show them), and a
// hand to put the player where a test needs him.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/testing/harness.h"
#include "engine/world/hitbox.h"
#include "engine/world/shapes.h"
#include "field/building_block_component.h"
#include "field/field_random.h"
#include "field/indicator_manager.h"
#include "field/player_component.h"
#include "field/testing/field_test_page.h"
#include "field/testing/recording_music.h"
#include "field/testing/roster_member.h"
#include "field/trash_component.h"

namespace orvanta {

class FieldDayTest : public ::testing::Test {
 protected:
  // Opens the day for `record` on a screen of `width` x `height`.
  void open(GameContent record = GameContent::newGame("Ann"), int width = 1280, int height = 720) {
    h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.width = width, .height = height});
    page = &h->show<FieldTestPage>(std::move(record), music);
    game = &page->game();
  }

  GameMachine& machine() { return page->gameMachine(); }
  PlayerComponent& player() { return rosterMember<PlayerComponent>(*game); }
  IndicatorManager& indicators() { return *game->indicatorManager(); }
  Vec2 camera() const { return toVec2(game->camera().centre()); }

  // Every member of the roster of kind C that is still on the field.
  template <class C>
  std::vector<C*> members() {
    std::vector<C*> found;
    for (const auto& c : game->provider()->children()) {
      if (auto* m = dynamic_cast<C*>(c.get()); m && !m->isRemoving()) found.push_back(m);
    }
    return found;
  }

  // Takes every pickup but those in `keep` off the field, so that nothing else is touched.
  void clearPickupsBut(std::initializer_list<const engine::world::Component*> keep = {}) {
    auto kept = [&](const engine::world::Component* c) { return std::find(keep.begin(), keep.end(), c) != keep.end(); };
    for (auto* trash : members<TrashComponent>()) {
      if (!kept(trash)) trash->removeFromParent();
    }
    for (auto* block : members<BuildingBlockComponent>()) {
      if (kept(block)) continue;
      indicators().removeComponent(block->globalKey());
      block->removeFromParent();
    }
    h->advance(17);
  }

  // A block of kind `blockIndex` laid at `at`, with its arrow target, as the bag lays one.
  BuildingBlockComponent& layBlock(int blockIndex, Vec2 at) {
    auto& block = game->provider()->add(std::make_unique<BuildingBlockComponent>(blockIndex, at));
    indicators().addTarget(block);
    return block;
  }

  // Puts the player's centre on `at` (he is shoved there, as the portal shoves him).
  void putPlayerAt(Vec2 at) { player().moveBy(at - toVec2(player().position)); }

  // The player's bag, in the order things went in.
  std::vector<PickableItem> bag() {
    std::vector<PickableItem> items;
    for (const auto& [slot, item] : machine().state().items) items.push_back(item);
    return items;
  }

  FixedDaySeed seed{20261215};
  RecordingMusic music;  // outlives the field, which stops it as it goes
  std::unique_ptr<engine::testing::Harness> h;
  FieldTestPage* page = nullptr;
  OrvantaGame* game = nullptr;
};

}  // namespace orvanta
