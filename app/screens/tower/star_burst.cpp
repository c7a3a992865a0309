#include "screens/tower/star_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvanta {

namespace {
constexpr double kFrame = 1.0 / 60;
constexpr double kFadeSeconds = 0.5;
}  // namespace

StarBurst::StarBurst(StarBurstSettings settings, unsigned seed) : settings_(std::move(settings)), random_(seed) {}

void StarBurst::start(engine::Point origin) {
  origin_ = origin;
  started_ = true;
  elapsed_ = 0;
  // The first handful goes at once, so the burst is seen the moment the tower is done.
  emissionDebt_ = 1;
}

void StarBurst::advance(double seconds) {
  unstepped_ += std::max(0.0, seconds);
  while (unstepped_ >= kFrame) {
    unstepped_ -= kFrame;
    step();
  }
}

void StarBurst::step() {
  if (emitting()) {
    // Emission at a steady rate rather than by chance: the burst looks the same every
    // time, only the stars' directions, forces, sizes and colours are drawn at random.
    while (emissionDebt_ >= 1) {
      emit();
      emissionDebt_ -= 1;
    }
    emissionDebt_ += settings_.emissionFrequency;
  }
  elapsed_ += kFrame;
  for (Particle& p : particles_) {
    p.velocity = p.velocity * (1 - settings_.drag);
    p.velocity.y += settings_.gravity;
    p.position = p.position + p.velocity;
    p.age += kFrame;
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= settings_.particleSeconds; });
}

void StarBurst::emit() {
  std::uniform_real_distribution<float> angle(0, 2 * std::numbers::pi_v<float>);
  std::uniform_real_distribution<float> force(settings_.minBlastForce, settings_.maxBlastForce);
  std::uniform_real_distribution<float> width(settings_.minimumSize.width, settings_.maximumSize.width);
  std::uniform_int_distribution<std::size_t> colour(0, settings_.colors.empty() ? 0 : settings_.colors.size() - 1);
  for (int i = 0; i < settings_.particlesPerEmission; ++i) {
    const float a = angle(random_);
    const float f = force(random_);
    // Sizes keep the 2 : 1 shape of the smallest and largest box.
    const float w = width(random_);
    const float t = settings_.maximumSize.width > settings_.minimumSize.width
                        ? (w - settings_.minimumSize.width) / (settings_.maximumSize.width - settings_.minimumSize.width)
                        : 0;
    const float h = settings_.minimumSize.height + t * (settings_.maximumSize.height - settings_.minimumSize.height);
    particles_.push_back({.position = origin_,
                          .velocity = {f * std::cos(a), f * std::sin(a)},
                          .size = {w, h},
                          .color = settings_.colors.empty() ? engine::colors::white : settings_.colors[colour(random_)]});
  }
}

float StarBurst::opacityOf(const Particle& particle) const {
  const double left = settings_.particleSeconds - particle.age;
  return static_cast<float>(std::clamp(left / kFadeSeconds, 0.0, 1.0));
}

std::vector<engine::Point> drawStar(engine::Size size) {
  const float w = size.width;
  const float h = w / 2;
  const float inner = h / 2.5f;
  const float turn = 2 * std::numbers::pi_v<float>;
  std::vector<engine::Point> outline{{w, h}};
  // Five points exactly, whatever the rounding of the step.
  for (int i = 0; i < 5; ++i) {
    const float step = turn * static_cast<float>(i) / 5;
    outline.push_back({h + h * std::cos(step), h + h * std::sin(step)});
    outline.push_back({h + inner * std::cos(step + turn / 10), h + inner * std::sin(step + turn / 10)});
  }
  return outline;
}

}  // namespace orvanta
