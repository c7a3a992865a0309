#include "tools/autoplay/threat_forecast.h"

#include <algorithm>
#include <cmath>

#include "field/threat_rules.h"

namespace orvanta::autoplay {

namespace {

// A zombie turns toward the player once every ten frames of 1/60 s.
constexpr double aimEvery = 10.0 / 60;
constexpr double biteRest = 0.6;
constexpr double ghostCoolDown = 1.0;

// How far apart two boxes are along the axis where they are farthest apart; below 0 they
// overlap.
double gap(Vec2 a, Vec2 aHalf, Vec2 b, Vec2 bHalf) {
  return std::max(std::abs(a.x - b.x) - aHalf.x - bHalf.x, std::abs(a.y - b.y) - aHalf.y - bHalf.y);
}

// How far the box lies outside the circle; below 0 they overlap.
double gapToCircle(Vec2 box, Vec2 half, Vec2 centre, double radius) {
  double dx = std::max(std::abs(centre.x - box.x) - half.x, 0.0);
  double dy = std::max(std::abs(centre.y - box.y) - half.y, 0.0);
  return std::hypot(dx, dy) - radius;
}

// A close shave: how near within `margin`, 0 to 1.
double closeness(double gapLeft, double margin) { return gapLeft >= margin ? 0 : std::min(1.0, 1 - gapLeft / margin); }

}  // namespace

ThreatForecast::ThreatForecast(double r)
    : ratio(r),
      playerHalf{39.5 * r, 66 * r},
      zombieHalf{64 * r, 64 * r},
      ghostHalf{48 * r, 48 * r},
      // A mosquito's square turns with its swarm: about as wide as it is at a slant.
      mosquitoHalf{38 * r, 38 * r} {}

void ThreatForecast::keepNear(Vec2 from, double seconds, double speed) {
  auto far = [&](Vec2 at, double ownSpeed, double reach) {
    return (at - from).length() > (speed + ownSpeed) * seconds + reach;
  };
  const double zombieWalk = zombieSpeed * ratio;
  std::erase_if(zombies, [&](const Zombie& z) { return far(z.at, zombieWalk, 200 * ratio); });
  std::erase_if(ghosts, [&](const Ghost& g) { return far(g.at, g.velocity.length() + g.gravity * seconds, 160 * ratio); });
  std::erase_if(mosquitoes, [&](const Mosquito& m) { return far(m.at, m.velocity.length(), 120 * ratio); });
  std::erase_if(blasts, [&](const Blast& b) { return far(b.centre, 0, b.reach + 150 * ratio); });
}

ThreatForecast::Cost ThreatForecast::walk(const std::vector<Vec2>& path, double step) const {
  Cost cost;
  const double zombieWalk = zombieSpeed * ratio;
  const double margin = 45 * ratio;
  for (Zombie z : zombies) {
    for (Vec2 player : path) {
      if (z.restsFor > 0) {
        z.restsFor -= step;
      } else {
        z.at = z.at + z.velocity * step;
      }
      z.aimsIn -= step;
      if (z.aimsIn <= 0) {
        // It aims from the centre of its picture, which sits down and right of its bite.
        z.velocity = (player - (z.at + Vec2{34 * ratio, 34 * ratio})).unit() * zombieWalk;
        z.aimsIn += aimEvery;
      }
      double g = gap(z.at, zombieHalf, player, playerHalf);
      if (g < 0 && z.restsFor <= 0) {
        cost.damage += zombieDamage * damageFactor;
        z.restsFor = biteRest;
      }
      cost.risk += 0.0003 * closeness(g, margin);
    }
  }
  for (Ghost gh : ghosts) {
    for (Vec2 player : path) {
      gh.velocity.y += gh.gravity * step;
      gh.at = gh.at + gh.velocity * step;
      gh.coolsFor -= step;
      double g = gap(gh.at, ghostHalf, player, playerHalf);
      if (g < 0 && gh.coolsFor <= 0) {
        cost.damage += ghostDamage * damageFactor;
        gh.coolsFor = ghostCoolDown;
      }
      cost.risk += 0.0002 * closeness(g, margin);
    }
  }
  for (Mosquito m : mosquitoes) {
    for (Vec2 player : path) {
      m.at = m.at + m.velocity * step;
      double g = gap(m.at, mosquitoHalf, player, playerHalf);
      if (g < 0) {
        cost.damage += mosquitoDamage * damageFactor;
        break;
      }
      cost.risk += 0.0002 * closeness(g, margin);
    }
  }
  for (const Blast& b : blasts) {
    double t = 0;
    for (Vec2 player : path) {
      t += step;
      // A little early and late: the disc tells its time to a fifth of a second.
      if (t < b.from - 0.2 || t > b.until) continue;
      double g = gapToCircle(player, playerHalf, b.centre, b.reach);
      if (g < 0 && t >= b.from) {
        cost.damage += explosionDamage * damageFactor;
        break;
      }
      cost.risk += 0.002 * closeness(g, 1.5 * margin);
    }
  }
  return cost;
}

}  // namespace orvanta::autoplay
