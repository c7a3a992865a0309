// TrashComponent: a piece of trash lying on the field, of a kind chosen at random when it
// appears, turned at random, on a green spot. Walking into it puts it into the bag, if the
// bag takes it (PickupRule).
#pragma once

#include "engine/world/component.h"
#include "field/geometry.h"
#include "field/pickup_rule.h"
#include "field/trash.h"

namespace orvanta {

class TrashComponent final : public engine::world::Component {
 public:
  static constexpr engine::Color spotColor = engine::Color::argb(0x664CAF50);

  // Lies with its top-left corner at `position`.
  explicit TrashComponent(Vec2 at) : spawnPosition_(at) {}

  // Its catalogue entry; set when it loads.
  const Trash& trash() const { return *trash_; }
  bool isBusy() const { return rule_.isBusy(); }
  Vec2 spawnPosition() const { return spawnPosition_; }

  void onCollision(engine::world::Component& other) override;

 protected:
  void onLoad() override;
  void onMount() override;
  void onRemove() override;

 private:
  const Trash* trash_ = nullptr;
  Vec2 spawnPosition_;
  PickupRule rule_;
};

}  // namespace orvanta
