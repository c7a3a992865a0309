#include "field/pickup_rule.h"

#include <gtest/gtest.h>

#include <cmath>

#include "field/testing/field_day_fixture.h"
#include "field/trash.h"
#include "tower/building_block.h"

namespace orvanta {
namespace {

struct Pickups : FieldDayTest {
  // Fills the bag by hand: `count` pieces of wood weighing `weight` in all.
  void carry(int count, double weight) {
    for (int i = 0; i < count; ++i) {
      machine().add(GameEvent::pick(PickableItem::normal("A mouldy wood", "wood", weight / count, 0.4)));
    }
  }

  // A piece of trash of kind `name` (any kind when empty), left alone on the field.
  TrashComponent& onlyTrash(const std::string& name = "") {
    for (auto* trash : members<TrashComponent>()) {
      if (name.empty() || trash->trash().name == name) {
        clearPickupsBut({trash});
        return *trash;
      }
    }
    throw std::logic_error("no " + name + " on the field");
  }

  // Frame by frame, at most `ms`, until `done` holds.
  bool advanceUntil(int ms, const std::function<bool()>& done) {
    for (int t = 0; t < ms && !done(); t += 17) h->advance(17);
    return done();
  }
};

TEST_F(Pickups, WalkingOntoTrashAndABlockPutsThemInTheBag) {
  open();
  h->advance(20);
  TrashComponent& trash = *members<TrashComponent>().front();
  BuildingBlockComponent& block = *members<BuildingBlockComponent>().front();
  const Trash& kind = trash.trash();
  int blockIndex = block.blockIndex();
  GlobalKey key = block.globalKey();
  clearPickupsBut({&trash, &block});

  putPlayerAt(toVec2(trash.absoluteCenter()));
  h->advance(50);
  std::vector<PickableItem> items = bag();
  ASSERT_EQ(items.size(), 1u);
  const auto* taken = items[0].asNormal();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->image, kind.name);
  EXPECT_EQ(taken->description, kind.description);
  EXPECT_GT(taken->weight, 0);
  EXPECT_EQ(machine().state().weight, taken->weight);
  EXPECT_TRUE(members<TrashComponent>().empty());

  // Any cell will do; the block's middle is next to one in every shape.
  putPlayerAt(toVec2(block.position));
  h->advance(50);
  ASSERT_EQ(bag().size(), 2u);
  int cells = int(availableBlocks().at(blockIndex).cells.size());
  EXPECT_EQ(bag()[1], PickableItem::building(blockIndex, cells));
  EXPECT_DOUBLE_EQ(machine().state().weight, taken->weight + cells);
  EXPECT_TRUE(members<BuildingBlockComponent>().empty());
  for (const Indicatable* target : indicators().targets()) EXPECT_NE(target->globalKey(), key);
}

TEST_F(Pickups, EveryCellOfABlockIsTouchableAndTheBlockWeighsItsCells) {
  open();
  h->advance(20);
  clearPickupsBut();
  // The pair (two cells) and the cup (five), upright, far from the player.
  for (auto [kind, cells] : {std::pair{5, 2}, std::pair{6, 5}}) {
    BuildingBlockComponent& block = layBlock(kind, {600, 600});
    h->advance(17);
    EXPECT_EQ(block.item(), PickableItem::building(kind, cells));
    int hitboxes = 0, glows = 0, pictures = 0;
    for (const auto& c : block.children()) {
      hitboxes += dynamic_cast<engine::world::ShapeHitbox*>(c.get()) != nullptr;
      glows += dynamic_cast<engine::world::RectangleComponent*>(c.get()) != nullptr;
      pictures += dynamic_cast<engine::world::SpriteComponent*>(c.get()) != nullptr;
    }
    EXPECT_EQ(hitboxes, cells);
    EXPECT_EQ(glows, cells);
    EXPECT_EQ(pictures, cells);
    indicators().removeComponent(block.globalKey());
    block.removeFromParent();
    h->advance(17);
  }
}

TEST_F(Pickups, ARefusedPickupShowsWhyAndWaitsThreeSecondsOfRealTime) {
  struct Case {
    const char* name;
    int items;
    double weight;
  };
  for (Case c : {Case{"Overitem", 30, 30}, Case{"Overload", 1, 49.9}}) {
    SCOPED_TRACE(c.name);
    open();
    h->advance(20);
    carry(c.items, c.weight);
    TrashComponent& trash = onlyTrash();
    GameState before = machine().state();

    putPlayerAt(toVec2(trash.absoluteCenter()));
    ASSERT_TRUE(advanceUntil(100, [&] { return game->hasOverlay(c.name); }));
    EXPECT_TRUE(trash.isBusy());
    EXPECT_FALSE(trash.isRemoving());
    EXPECT_EQ(machine().state().items, before.items);
    EXPECT_EQ(machine().state().weight, before.weight);

    // The notice goes by itself; the player stands on, and nothing is tried for 3 s.
    game->removeOverlay(c.name);
    h->advance(2900);
    EXPECT_FALSE(game->hasOverlay(c.name));
    h->advance(200);
    EXPECT_TRUE(game->hasOverlay(c.name));

    // The wait is in real time: it runs out while the world is paused.
    game->removeOverlay(c.name);
    game->pause();
    h->advance(3100);
    EXPECT_FALSE(trash.isBusy());
    EXPECT_FALSE(game->hasOverlay(c.name));
    game->resume();
    h->advance(20);
    EXPECT_TRUE(game->hasOverlay(c.name));
    EXPECT_EQ(machine().state().items, before.items);
  }
}

TEST_F(Pickups, ABagOfTrashIsWeighedAfreshAtEveryAttempt) {
  open();
  h->advance(20);
  carry(2, 47.5);  // room for a bag of 2.50 at most
  TrashComponent& trash = onlyTrash("bag");
  game->random().seed(4);  // draws a bag too heavy first
  putPlayerAt(toVec2(trash.absoluteCenter()));
  int refusals = 0;
  for (int attempt = 0; attempt < 30 && bag().size() == 2; ++attempt) {
    h->advance(50);
    if (game->hasOverlay("Overload")) {
      ++refusals;
      game->removeOverlay("Overload");
      h->advance(3000);
    }
  }
  EXPECT_GE(refusals, 1);
  std::vector<PickableItem> items = bag();
  ASSERT_EQ(items.size(), 3u);
  const auto* taken = items[2].asNormal();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->description, "A bag of trash");
  EXPECT_GE(taken->weight, 2);
  EXPECT_LE(taken->weight, 2.5);
  EXPECT_DOUBLE_EQ(taken->weight, twoDecimals(taken->weight));
  EXPECT_TRUE(members<TrashComponent>().empty());
}

TEST_F(Pickups, PickingABlockTakesItsArrowAwayBeforeItLeaves) {
  GameContent record = GameContent::newGame("Ann");
  record.goods.set(allGoods::Phone, true);
  open(record);
  h->advance(20);
  clearPickupsBut();
  BuildingBlockComponent& block = layBlock(4, {300, 300});  // far up and left, off screen
  h->advance(250);
  ASSERT_NE(indicators().indicatorFor(block.globalKey()), nullptr);

  // What the field looks like at the moment the block goes into the bag.
  bool picked = false, targeted = true, arrowed = true, stillThere = false;
  auto watch = machine().subscribe([&](const GameState& s) {
    if (picked || s.items.empty()) return;
    picked = true;
    targeted = false;
    for (const Indicatable* t : indicators().targets()) targeted = targeted || t->globalKey() == block.globalKey();
    arrowed = indicators().indicatorFor(block.globalKey()) != nullptr;
    stillThere = block.isMounted();
  });
  // Within the ten frames before the arrow manager looks again.
  putPlayerAt(toVec2(block.position));
  h->advance(20);
  ASSERT_TRUE(picked);
  EXPECT_FALSE(targeted);
  EXPECT_FALSE(arrowed);
  EXPECT_TRUE(stillThere);
  EXPECT_TRUE(members<BuildingBlockComponent>().empty());
}

TEST_F(Pickups, ADroppedBlockLiesBesideThePlayerAndAlwaysOnTheField) {
  GameContent record = GameContent::newGame("Ann");
  record.goods.set(allGoods::Phone, true);
  struct Case {
    Vec2 player;
    Vec2 block;
  };
  const double d = 147;  // 196 at a ratio of 0.75
  for (Case c : {Case{{1575, 1575}, {1575 - d, 1575 - d}},  // up and to the left
                 Case{{100, 1575}, {100 + d, 1575 - d}},    // at the left edge: to the right
                 Case{{1575, 40}, {1575 - d, 40 + d}},      // at the top edge: below
                 Case{{0, 0}, {d, d}}}) {
    SCOPED_TRACE(text::of(c.player));
    open(record);
    h->advance(20);
    clearPickupsBut();
    putPlayerAt(c.player);
    h->advance(17);
    game->dropBuildingBlock(3);
    h->advance(100);
    auto blocks = members<BuildingBlockComponent>();
    ASSERT_EQ(blocks.size(), 1u);
    BuildingBlockComponent& block = *blocks.front();
    EXPECT_NEAR(block.position.x, c.block.x, 1e-3);
    EXPECT_NEAR(block.position.y, c.block.y, 1e-3);
    EXPECT_TRUE(block.hasPhone());  // it reads the day's machine like the others
    EXPECT_TRUE(bag().empty());     // not under the player, so not picked up again at once
    ASSERT_EQ(indicators().targets().back(), &block);

    // Walk away: an arrow points back to it.
    putPlayerAt({2500, 2500});
    h->advance(250);
    EXPECT_NE(indicators().indicatorFor(block.globalKey()), nullptr);
  }
}

}  // namespace
}  // namespace orvanta
