/*
 * Moves and draws a burst of particles until its lifespan is over, then removes itself.
 */
#include "engine/world/particles.h"

namespace engine::world {

ParticleBurst::ParticleBurst(std::vector<Particle> particles, double lifespan)
    : particles_(std::move(particles)), lifespan_(lifespan) {
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    const Particle& p = particles_[i];
    std::size_t first = 0;
    while (particles_[first].radius != p.radius || particles_[first].color != p.color) ++first;
    // Particles of equal radius and colour share one entry: radii 2, 3, 2 in one colour give
    // indices 0, 1, 0 and two looks.
    lookOf_.push_back(first == i ? looks_.size() : lookOf_[first]);
    if (first == i) looks_.emplace_back();
  }
}

void ParticleBurst::update(double dt) {
  age_ += dt;
  if (age_ >= lifespan_) {
    removeFromParent();
    return;
  }
  auto t = float(dt);
  for (Particle& p : particles_) {
    // Velocity goes first, so the position already moves by this step's new velocity.
    p.velocity = p.velocity + p.acceleration * t;
    p.position = p.position + p.velocity * t;
  }
}

void ParticleBurst::render(Canvas& canvas) {
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    const Particle& p = particles_[i];
    canvas.fillCircle(p.position, p.radius, p.color, looks_[lookOf_[i]]);
  }
}

}  // namespace engine::world
