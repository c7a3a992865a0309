/*
 * Builds a block out of one picture, one glow and one hitbox per cell, then waits for the player
 * to touch it. Loading lays out the cells, mounting places the block and enters it in the field's
 * roster, and removal takes it out again. On a touch the pickup rule decides; only when it agrees
 * does the block leave the field and send the game machine a pick event.
 */
#include "field/building_block_component.h"

#include <numbers>

#include "engine/world/hitbox.h"
#include "engine/world/shapes.h"
#include "engine/world/sprite.h"
#include "engine/world/world.h"
#include "field/field_random.h"
#include "field/game_provider.h"
#include "field/indicator_component.h"
#include "field/indicator_geometry.h"
#include "field/indicator_manager.h"
#include "field/orvanta_game.h"
#include "field/sizes.h"
#include "tower/building_block.h"

namespace orvanta {

// One cell of the block: the block picture, a cell wide, at its place in the 3 x 3 box.
class BuildingBlockComponent::SubBlock final : public engine::world::SpriteComponent {
 public:
  // The picture's 128 by 128 square is drawn into a square of one cell, whatever the cell's size
  // on this screen.
  SubBlock(std::shared_ptr<engine::Image> image, engine::Point cell, float side)
      : SpriteComponent(std::move(image), engine::Rect{0, 0, 128, 128}), cellPosition(cell) {
    position = cell;
    size = {side, side};
    priority = 1;
  }
  const engine::Point cellPosition;
};

namespace {
const BuildingBlock& shapeOf(int blockIndex) { return availableBlocks().at(blockIndex); }
}  // namespace

PickableItem BuildingBlockComponent::item() const {
  return PickableItem::building(blockIndex_, int(shapeOf(blockIndex_).cells.size()));
}

void BuildingBlockComponent::onLoad() {
  auto s = float(cVectors().v64().x);
  priority = -1;
  size = {3 * s, 3 * s};
  auto image = world()->images().load(blockAsset, engine::Smoothing::nearest);
  for (int c : shapeOf(blockIndex_).cells) {
    // Cells are numbered row by row in the 3 x 3 box: cell 5 is column 5 % 3 = 2, row 5 / 3 = 1,
    // so its corner lies at (2s, s).
    engine::Point cell{float(c % 3) * s, float(c / 3) * s};
    if (image) add(std::make_unique<SubBlock>(image.value(), cell, s));
    auto glow = std::make_unique<engine::world::RectangleComponent>(
        engine::Size{float(glowSide) * s, float(glowSide) * s}, glowColor);
    glow->anchor = engine::world::Anchor::center();
    glow->position = cell + engine::Point{s / 2, s / 2};
    add(std::move(glow));
    // A hitbox for each cell rather than one for the box, so the empty corners of a shape pick
    // nothing up.
    auto hitbox = std::make_unique<engine::world::ShapeHitbox>(engine::world::HitboxShape::rectangle,
                                                               engine::Size{s, s},
                                                               engine::world::CollisionType::active);
    hitbox->position = cell;
    add(std::move(hitbox));
  }
  anchor = engine::world::Anchor::center();
  // The draw is 0 to 3, so the turn is 0, 90, 180 or 270 degrees, about the box's middle because
  // of the centre anchor. item() never reads the angle.
  angle = float(std::numbers::pi / 2 * uniformIndex(fieldOf(*this).random(), 4));
}

void BuildingBlockComponent::onMount() {
  // Read once here, so isActive() answers from this value and not from the current goods.
  hasPhone_ = gameMachineOf(*this).state().owns(allGoods::Phone);
  position = toPoint(spawnPosition_);
  fieldOf(*this).roster().blocks.join(*this);
}

// The roster holds bare pointers, so the block must leave it before it is destroyed.
void BuildingBlockComponent::onRemove() {
  rule_.cancel();
  fieldOf(*this).roster().blocks.leave(*this);
}

bool BuildingBlockComponent::isActive() const {
  // Without the Phone a block never gets an arrow.
  if (!hasPhone_) return true;
  engine::Size v = world()->viewport();
  return onScreen(toVec2(position), toVec2(world()->camera().centre()), {v.width, v.height});
}

std::unique_ptr<engine::world::Component> BuildingBlockComponent::indicatorSprite() const {
  return indicatorPicture(world()->images(), blockAsset, 128);
}

void BuildingBlockComponent::onCollision(engine::world::Component& other) {
  if (!PickupRule::player(other) || rule_.isBusy()) return;
  PickableItem taken = item();
  // A refused attempt changes nothing here: the block stays on the field with its arrow.
  if (!rule_.attempt(*this, taken)) return;
  // Off the arrows' list before it leaves, so no arrow points at a block that is gone.
  fieldOf(*this).indicatorManager()->removeComponent(globalKey_);
  removeFromParent();
  gameMachineOf(*this).add(GameEvent::pick(taken));
}

}  // namespace orvanta
