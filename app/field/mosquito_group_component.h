// A swarm of mosquitoes: MosquitoGroupComponent carries 2 or 3 MosquitoComponents
// straight across the screen, turned to face the way it flies, whining once as it sets
// off. Every mosquito stings the player once at most, for `mosquitoDamage`; after that it
// passes through him harmlessly. Every 20th frame the swarm checks whether it is more
// than 2/3 of a screen away from the camera centre on some axis, and then goes.
#pragma once

#include <vector>

#include "engine/world/sprite.h"
#include "field/threat_rules.h"

namespace orvanta {

class MosquitoComponent;

class MosquitoGroupComponent final : public engine::world::Component {
 public:
  static constexpr const char* soundAsset = "assets/audio/mosquito.mp3";
  static constexpr double soundVolume = 0.2;
  // The swarm's box, in world units whatever the screen size.
  static constexpr float side = 1000;

  // `offsets` places one mosquito each inside the swarm's box.
  MosquitoGroupComponent(SwarmFlight flight, std::vector<Vec2> offsets);

  Vec2 velocity() const { return velocity_; }
  // Its mosquitoes, as they fly.
  const std::vector<MosquitoComponent*>& mosquitoes() const { return mosquitoes_; }

 protected:
  void onLoad() override;
  void onMount() override;
  void onRemove() override;
  void update(double dt) override;

 private:
  Vec2 startPosition_;
  Vec2 velocity_;
  std::vector<Vec2> offsets_;
  std::vector<MosquitoComponent*> mosquitoes_;
  int frameCounter_ = 0;
};

class MosquitoComponent final : public engine::world::AnimatedSpriteComponent {
 public:
  static constexpr const char* sheetAsset = "assets/images/mosquito.png";
  static constexpr float cellPixels = 64;
  static constexpr engine::world::SpriteAnimation flyAnimation{0, 7, 0.02, true};

  explicit MosquitoComponent(Vec2 offset) : offset_(offset) {}

  bool hasStung() const { return hasStung_; }

  void onCollision(engine::world::Component& other) override;

 protected:
  void onLoad() override;

 private:
  Vec2 offset_;
  bool hasStung_ = false;
};

}  // namespace orvanta
