// ThreatForecast: where the field's threats will be over the next second or two, read as
// a player reads them off the screen, and what a walk among them would cost.
//
// A zombie walks straight at 140 units a second (times the size ratio) and turns toward
// the player every tenth frame; touching him it bites and stands 600 ms. A ghost flies
// on its arc under its gravity and hurts at most once a second. A mosquito flies
// straight on with its swarm and stings once. An explosion's warning disc darkens for
// two seconds, then the blast burns for 0.55 s over 1.2 times the disc's radius. Each
// hit costs what the threat's damage is, softened by the Jacket.
//
// Geometry is in world units; boxes are given by their centres and half sizes, as the
// hitboxes sit on the pictures the player sees.
#pragma once

#include <vector>

#include "field/geometry.h"

namespace orvanta::autoplay {

struct ThreatForecast {
  struct Zombie {
    Vec2 at;            // its bite box's centre
    Vec2 velocity;      // as it walks now
    double aimsIn = 0;  // seconds until it next turns toward the player
    double restsFor = 0;  // seconds it still stands after a bite
  };
  struct Ghost {
    Vec2 at;  // its box's centre
    Vec2 velocity;
    double gravity = 0;
    double coolsFor = 0;  // seconds until it can hurt again
  };
  struct Mosquito {
    Vec2 at;
    Vec2 velocity;
  };
  struct Blast {
    Vec2 centre;
    double reach = 0;    // the burning circle's radius
    double from = 0;     // seconds from now until it burns (0: burning)
    double until = 0;    // and until it is gone
  };

  double ratio = 1;
  double damageFactor = 1;  // 0.7 with the Jacket
  Vec2 playerHalf;          // half the player's hitbox
  Vec2 zombieHalf, ghostHalf, mosquitoHalf;
  std::vector<Zombie> zombies;
  std::vector<Ghost> ghosts;
  std::vector<Mosquito> mosquitoes;
  std::vector<Blast> blasts;

  // Half sizes and speeds for a screen of size ratio `ratio`.
  explicit ThreatForecast(double ratio = 1);

  // What walking `path` would cost: the player's centre after each `step` seconds from
  // now. The damage is the health lost; the risk adds a little for every close shave, as
  // what is seen is not all known (when a zombie turns, how long a bite rests).
  struct Cost {
    double damage = 0;
    double risk = 0;
  };
  Cost walk(const std::vector<Vec2>& path, double step) const;

  // Drops the threats that cannot come within reach of `from` in `seconds` at the
  // player's `speed`, to spare the work.
  void keepNear(Vec2 from, double seconds, double speed);
};

}  // namespace orvanta::autoplay
