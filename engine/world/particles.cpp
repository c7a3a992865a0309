#include "engine/world/particles.h"

namespace engine::world {

ParticleBurst::ParticleBurst(std::vector<Particle> particles, double lifespan)
    : particles_(std::move(particles)), lifespan_(lifespan) {}

void ParticleBurst::update(double dt) {
  age_ += dt;
  if (age_ >= lifespan_) {
    removeFromParent();
    return;
  }
  auto t = float(dt);
  for (Particle& p : particles_) {
    p.velocity = p.velocity + p.acceleration * t;
    p.position = p.position + p.velocity * t;
  }
}

void ParticleBurst::render(Canvas& canvas) {
  for (const Particle& p : particles_) canvas.fillCircle(p.position, p.radius, p.color);
}

}  // namespace engine::world
