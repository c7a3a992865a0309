// BuildingBlockComponent: a building block lying on the field, in one of the seven
// shapes, each cell glowing green, turned a random number of quarter turns (only for the
// look: the block that goes into the bag is the upright shape). Walking into any of its
// cells puts it into the bag, if the bag takes it (PickupRule); it weighs one per cell.
// With the Phone, an arrow points to it while it is off screen.
#pragma once

#include "engine/world/component.h"
#include "field/game_provider.h"
#include "field/indicatable.h"
#include "field/pickup_rule.h"

namespace orvanta {

class BuildingBlockComponent final : public engine::world::Component, public Indicatable {
 public:
  static constexpr const char* blockAsset = "assets/images/block.png";
  static constexpr engine::Color glowColor = engine::Color::argb(0x994CAF50);
  // The glow's side, in cells.
  static constexpr double glowSide = 1.23;

  // A block of shape `blockIndex` centred on `position`.
  BuildingBlockComponent(int blockIndex, Vec2 at) : blockIndex_(blockIndex), spawnPosition_(at) {}

  int blockIndex() const { return blockIndex_; }
  Vec2 spawnPosition() const { return spawnPosition_; }
  bool isBusy() const { return rule_.isBusy(); }
  bool hasPhone() const { return hasPhone_; }
  // The bag entry it becomes: the upright shape, weighing its number of cells.
  PickableItem item() const;

  GlobalKey globalKey() const override { return globalKey_; }
  bool isActive() const override;
  std::unique_ptr<engine::world::Component> indicatorSprite() const override;
  Vec2 indicatorPosition() const override { return toVec2(position); }

  void onCollision(engine::world::Component& other) override;

 protected:
  void onLoad() override;
  void onMount() override;
  void onRemove() override;

 private:
  class SubBlock;

  const int blockIndex_;
  const Vec2 spawnPosition_;
  const GlobalKey globalKey_ = newGlobalKey();
  bool hasPhone_ = true;
  PickupRule rule_;
};

}  // namespace orvanta
