// The threats' rules, without the world: how often each kind comes on a difficulty, where
// it appears around the screen, how a zombie aims and which way a swarm flies, and when
// a threat has left the screen's surroundings. The spawner and the threat components run
// these; chance comes from the generator they are given.
//
// Throughout, the screen is the camera centre and the viewport size, and `ratio` is the
// field's size ratio (`cVectors().vratio()`).
#pragma once

#include <random>
#include <vector>

#include "core/game_stage.h"
#include "field/geometry.h"

namespace orvanta {

// What the camera shows: the world point at the screen's centre, and the viewport.
struct ScreenView {
  Vec2 centre;
  Vec2 size;
};

// How much health one hit costs, before the Jacket softens it.
inline constexpr double zombieDamage = 0.01;
inline constexpr double ghostDamage = 0.01;
inline constexpr double mosquitoDamage = 0.01;
inline constexpr double explosionDamage = 0.05;

// How often the threats come on a difficulty, in seconds of world time, and how many
// zombies may be about. The explosion's period is drawn once a day from its range.
struct ThreatPace {
  double zombie;
  double ghost;
  double mosquito;
  double explosionLow;   // inclusive
  double explosionHigh;  // exclusive
  int zombieCap;
};
ThreatPace threatPace(Difficulty difficulty);
double drawExplosionPeriod(const ThreatPace& pace, std::mt19937& random);

// A zombie is made while the count of zombies about is at most the cap, so the cap plus
// one can be about at once.
inline bool mayAddZombie(int zombieCount, int cap) { return zombieCount <= cap; }

// Just outside one edge of the screen, 100 units beyond it, as an offset from the centre:
// a side edge or the top or bottom edge with equal chance, then either of the two, at a
// uniform place along it.
Vec2 edgeOffset(Vec2 viewport, std::mt19937& random);

// Where a new zombie walks in from.
Vec2 zombiePosition(const ScreenView& screen, std::mt19937& random);

// A ghost thrown up from the bottom edge, drifting sideways away from the screen's middle.
struct GhostThrow {
  Vec2 velocity;
  Vec2 startPosition;  // the ghost's top-left corner
  double gravity;      // downwards, units per second squared
};
GhostThrow ghostDimension(const ScreenView& screen, double ratio, std::mt19937& random);

// A swarm starting just outside an edge and heading for the screen's centre, turned by up
// to 10 degrees either way.
struct SwarmFlight {
  Vec2 startPosition;  // the swarm's top-left corner
  Vec2 velocity;       // per second at ratio 1
};
SwarmFlight mosquitoDimension(const ScreenView& screen, std::mt19937& random);

// Where the 2 or 3 mosquitoes of a swarm fly inside it.
std::vector<Vec2> swarmOffsets(double ratio, std::mt19937& random);

// The direction of `velocity` in radians, clockwise from straight up; 0 when either
// component is exactly 0.
double headingAngle(Vec2 velocity);

// The centre of a new explosion, inside the middle 80 % of the screen each way.
Vec2 explodeDimension(const ScreenView& screen, std::mt19937& random);
// The radius of a new explosion: 50 to 169 units at ratio 1.
double drawExplosionRadius(double ratio, std::mt19937& random);

// A zombie's walk: straight at the player, 140 units a second at ratio 1.
inline constexpr double zombieSpeed = 140;
Vec2 zombieVelocity(Vec2 zombie, Vec2 player, double ratio);

// Whether `point` is more than `fraction` of the screen's width (or height) away from the
// screen's centre along x (or y).
bool beyondScreen(Vec2 point, const ScreenView& screen, double fraction);

}  // namespace orvanta
