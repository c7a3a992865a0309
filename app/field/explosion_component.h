// ExplosionComponent: a blast at a spot on the screen, announced for two seconds.
//
// A dark red warning disc of radius ρ darkens in steps every 200 ms; at 2 s it gives way
// to the blast — a sound, an animation 4ρ across and a damage circle of radius 1.2ρ —
// and at 2.55 s the explosion is gone. The player standing in the blast in a running frame
// loses `explosionDamage`, once. The disc, the blast and the damage circle are all centred
// on the explosion's centre, so what hurts is what the player sees. Its stages run in real
// time: an explosion goes off on schedule behind a pause too (a paused world tests no
// collisions, so it hurts nobody then). Drawn above everything on the field.
#pragma once

#include "engine/runtime/timers.h"
#include "engine/world/shapes.h"
#include "engine/world/sprite.h"
#include "field/geometry.h"

namespace orvanta {

class ExplosionComponent final : public engine::world::Component {
 public:
  static constexpr const char* sheetAsset = "assets/images/explosion.png";
  static constexpr const char* soundAsset = "assets/audio/explosion.mp3";
  static constexpr double soundVolume = 0.05;
  static constexpr float cellPixels = 64;
  static constexpr engine::world::SpriteAnimation explodeAnimation{0, 12, 0.05, false};
  static constexpr engine::Color warningColor = engine::Color::argb(0xFF6C0011);
  static constexpr int warningStepMs = 200;
  static constexpr int blastMs = 2000;
  static constexpr int goneMs = 2550;
  static constexpr int priorityAboveAll = 50000;

  // `radius` is ρ, in world units.
  ExplosionComponent(Vec2 centre, double radius);

  double radius() const { return radius_; }
  // Null once the blast has replaced it.
  const engine::world::CircleComponent* warningDisc() const { return warningDisc_; }
  bool hasBlasted() const { return blast_ != nullptr; }
  bool hasHit() const { return hasHit_; }

  void onCollision(engine::world::Component& other) override;

 protected:
  void onLoad() override;
  void onMount() override;
  void onRemove() override;

 private:
  void blast();

  Vec2 centre_;
  double radius_;
  engine::world::CircleComponent* warningDisc_ = nullptr;
  engine::world::AnimatedSpriteComponent* blast_ = nullptr;
  bool hasHit_ = false;
  engine::Timer warning_;
  engine::Timer blastTimer_;
  engine::Timer gone_;
};

}  // namespace orvanta
