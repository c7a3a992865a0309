// A particle burst: filled circles thrown out at once, moving with constant acceleration
// for a fixed time, after which the burst removes itself. Positions are in the parent's
// box coordinates.
#pragma once

#include <vector>

#include "engine/world/component.h"

namespace engine::world {

struct Particle {
  Point position;
  Point velocity;
  Point acceleration;
  float radius = 1;
  Color color = colors::white;
};

class ParticleBurst final : public Component {
 public:
  ParticleBurst(std::vector<Particle> particles, double lifespan);
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void update(double dt) override;
  void render(Canvas& canvas) override;

 private:
  std::vector<Particle> particles_;
  double lifespan_;
  double age_ = 0;
};

}  // namespace engine::world
