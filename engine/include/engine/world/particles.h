// A particle burst: filled circles thrown out at once, moving with constant acceleration
// for a fixed time, after which the burst removes itself. Positions are in the parent's
// box coordinates. Particles that look alike (radius and colour) are shown from one
// picture (disc_picture.h), made when the burst is first drawn: a burst is shown for a few
// frames, a dozen particles each, and filling each edge by edge was most of the cost of a
// hurt frame on the software renderer.
#pragma once

#include <vector>

#include "engine/render/disc_picture.h"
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
  std::vector<DiscPicture> looks_;    // one picture per look
  std::vector<std::size_t> lookOf_;  // each particle's look
  double lifespan_;
  double age_ = 0;
};

}  // namespace engine::world
