// The celebration when the tower is finished: stars thrown out in every direction from
// one point, a new handful every little while for as long as the burst runs, slowing in
// the air and falling. Plain simulation in the screen's pixels; the screen draws the
// particles (each one the outline of drawStar) and steps the burst with the clock.
//
// Units follow a 60 Hz frame: forces are pixels per frame, gravity pixels per frame per
// frame, drag the share of the speed lost each frame. The burst steps itself in such
// frames whatever time it is handed.
#pragma once

#include <random>
#include <vector>

#include "engine/render/geometry.h"

namespace orvanta {

struct StarBurstSettings {
  double runSeconds = 3;            // emits for this long after start()
  double emissionFrequency = 0.15;  // share of frames that emit
  int particlesPerEmission = 10;
  float minBlastForce = 5, maxBlastForce = 20;
  float gravity = 0.2f;
  float drag = 0.05f;
  engine::Size minimumSize{20, 10}, maximumSize{30, 15};
  std::vector<engine::Color> colors{engine::colors::green, engine::colors::blue, engine::Color::rgb(0xE91E63),
                                    engine::Color::rgb(0xFF9800), engine::Color::rgb(0x9C27B0)};
  double particleSeconds = 2.5;  // a star's life; it fades over its last half second
};

class StarBurst {
 public:
  struct Particle {
    engine::Point position;  // centre
    engine::Point velocity;  // pixels per frame
    engine::Size size;
    engine::Color color;
    double age = 0;  // seconds
  };

  explicit StarBurst(StarBurstSettings settings = {}, unsigned seed = std::random_device{}());

  // Starts (or starts again) emitting from `origin`.
  void start(engine::Point origin);
  // Moves the burst on by `seconds`.
  void advance(double seconds);
  // Emitting, or stars still in the air.
  bool running() const { return emitting() || !particles_.empty(); }
  bool emitting() const { return started_ && elapsed_ < settings_.runSeconds; }
  const std::vector<Particle>& particles() const { return particles_; }
  // How visible a star is, from 1 down to 0 at the end of its life.
  float opacityOf(const Particle& particle) const;
  const StarBurstSettings& settings() const { return settings_; }

 private:
  void step();
  void emit();

  StarBurstSettings settings_;
  std::mt19937 random_;
  engine::Point origin_;
  bool started_ = false;
  double elapsed_ = 0;       // since start()
  double unstepped_ = 0;     // time not yet turned into frames
  double emissionDebt_ = 0;  // frames' worth of emission owed
  std::vector<Particle> particles_;
};

// The outline of a five-pointed star in a box `size` wide: with w the width and h = w / 2,
// from (w, h), for each fifth of a turn, out to (h + h cos a, h + h sin a) and in to the
// corner a tenth of a turn on at radius h / 2.5. Outer points lie w / 2 from (h, h), the
// inner corners w / 5.
std::vector<engine::Point> drawStar(engine::Size size);

}  // namespace orvanta
