#include "tools/autoplay/field_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <vector>

#include "field/building_block_component.h"
#include "field/explosion_component.h"
#include "field/ghost_component.h"
#include "field/mosquito_group_component.h"
#include "field/portal_component.h"
#include "field/sizes.h"
#include "field/trash_component.h"
#include "field/zombie_component.h"
#include "screens/field/day_summary.h"
#include "screens/field/field_game_page.h"
#include "tools/autoplay/threat_forecast.h"

namespace orvanta::autoplay {

namespace {

// The bot thinks again every this many frames.
constexpr int thinkEvery = 5;
constexpr double thinkStep = double(thinkEvery) / kFps;
// A walk tried: one leg of 5 steps, then one of 24, a twelfth of a second each: the
// second long enough to see a way round a crowd of zombies.
constexpr double walkStep = 1.0 / 12;
constexpr int firstLeg = 5;
constexpr int secondLeg = 24;
// The player walks at 260 - 2 x load units a second at size ratio 1, 15 % faster with
// the Shoe; a zombie at 140.
constexpr double emptySpeed = 260;
constexpr double shoeFactor = 1.15;
// What a piece of trash of each kind is worth and weighs, as a player learns them; the
// bag's are the middle of what they come at.
struct TrashWorth {
  const char* name;
  double weight;
  double price;
};
constexpr TrashWorth trashWorth[] = {{"wood", 1.5, 0.4}, {"bag", 3, 0.5}, {"bottle", 1, 0.3}, {"can", 0.7, 0.3}};

// The health a second of walking is worth giving, by difficulty: a hit of 0.01 is worth
// a detour of a few seconds, and more so where the nights give less back.
double secondsPerHealth(Difficulty d) {
  switch (d) {
    case Difficulty::simple: return 250;
    case Difficulty::real: return 400;
    case Difficulty::tough: return 600;
  }
  return 400;
}

// What the threats take a second on the way home, before the day has told its own rate.
double expectedHarmRate(Difficulty d) {
  switch (d) {
    case Difficulty::simple: return 0.001;
    case Difficulty::real: return 0.003;
    case Difficulty::tough: return 0.006;
  }
  return 0.003;
}

// A pickup the bot has seen and remembers until it is gone.
struct Known {
  Vec2 at;
  double weight;
  double price;  // trash; blocks are worth their place on the tower
  bool block;
};

// The drag control, held by the bot's hand: pressed once, moved toward where to walk.
class Stick {
 public:
  explicit Stick(PlayedGame& game, engine::Point anchor) : game_(game), anchor_(anchor) {}
  ~Stick() { release(); }

  void walk(Vec2 direction) {
    if (direction == Vec2{}) return release();
    if (!pressed_) {
      game_.pointerDown(anchor_);
      pressed_ = true;
    }
    if (direction == heading_) return;
    heading_ = direction;
    game_.pointerMove({anchor_.x + float(30 * direction.x), anchor_.y + float(30 * direction.y)});
  }
  void release() {
    if (!pressed_) return;
    game_.pointerUp(anchor_);
    pressed_ = false;
    heading_ = {};
  }
  Vec2 heading() const { return heading_; }

 private:
  PlayedGame& game_;
  engine::Point anchor_;
  bool pressed_ = false;
  Vec2 heading_{};
};

bool onScreen(Vec2 at, Vec2 centre, Vec2 size) {
  return std::abs(at.x - centre.x) <= size.x / 2 && std::abs(at.y - centre.y) <= size.y / 2;
}

bool touches(Vec2 player, Vec2 half, Vec2 box, Vec2 boxHalf) {
  return std::abs(player.x - box.x) < half.x + boxHalf.x && std::abs(player.y - box.y) < half.y + boxHalf.y;
}

}  // namespace

FieldDayEnd FieldBot::play() {
  auto* page = dynamic_cast<FieldGamePage*>(game_.router().page());
  if (!page) {
    hands_.stuck("the field screen is not shown");
    return FieldDayEnd::stuck;
  }
  OrvantaGame& world = page->game();
  GameMachine& player = page->gameMachine();
  const GameContent record = *game_.machine().state().gameContent;
  const Difficulty difficulty = record.difficulty.value_or(Difficulty::real);
  const int dayLimit = framesOf(plan_.dayLength);
  const int giveUp = framesOf(400);
  const engine::Size screen = world.viewport();
  // Pressed below the middle of the screen: clear of the health bar above and of the
  // notices at the bottom.
  Stick stick(game_, {screen.width / 2, screen.height * 0.6f});
  bool leaving = false;
  std::map<const engine::world::Component*, Known> known;
  std::vector<const engine::world::Component*> unreachable;
  const engine::world::Component* target = nullptr;
  int targetSince = 0;
  std::vector<bool> seen(std::size_t(fieldTiles * fieldTiles), false);
  // What the bot remembers of the threats between two looks.
  struct ZombieSeen {
    Vec2 velocity;
    std::uint64_t turnedAt = 0;
    std::uint64_t bitAt = 0;
    bool biting = false;
  };
  std::map<const ZombieComponent*, ZombieSeen> zombiesSeen;
  std::map<const GhostComponent*, std::uint64_t> ghostsCooling;
  std::map<const ExplosionComponent*, std::uint64_t> blastsSeen;
  const double startHealth = player.state().health;
  double harm = 0;  // health lost so far today
  double lastHealth = startHealth;
  int played = 0;   // frames of running play

  for (int f = 0; game_.stage() == GameStage::field; ++f) {
    if (f > giveUp) {
      hands_.stuck("a field day that does not end");
      return FieldDayEnd::stuck;
    }
    if (world.hasOverlay("Dead")) {
      stick.release();
      if (!hands_.tapWhenShown("Quit", 5) || !hands_.leave(GameStage::field, 3)) return FieldDayEnd::stuck;
      return FieldDayEnd::died;
    }
    if (world.hasOverlay("Summary")) {
      stick.release();
      game_.frames(kBeat);
      if (game_.shows("OK")) {
        Bag home = player.state().items;
        game_.tap("OK");
        game_.frames(kBeat);
        if (game_.stage() != GameStage::field) {
          checks_.carriedHome(home);
          game_.frames(kBeat);  // the save is written on the loop
          checks_.saved(game_);
        }
      } else if (game_.tap("Quit")) {
        return hands_.leave(GameStage::field, 3) ? FieldDayEnd::broke : FieldDayEnd::stuck;
      }
      return hands_.leave(GameStage::field, 3) ? FieldDayEnd::home : FieldDayEnd::stuck;
    }
    if (world.hasOverlay("Tutorial")) {
      stick.release();
      game_.frames(15);  // it pauses the world first
      while (game_.tap("Next")) game_.frames(kBeat);
      game_.tap("OK");
      game_.frames(kBeat);
      continue;
    }
    if (world.hasOverlay("Leave")) {
      stick.release();
      game_.frames(kBeat);
      game_.tap(leaving ? "Yes" : "No");
      game_.frames(kBeat);
      continue;
    }
    if (world.paused() || !world.provider()) {
      game_.frame();
      continue;
    }
    ++played;
    if (f % thinkEvery != 0) {
      game_.frame();
      continue;
    }

    // Look: the screen, the bag, the health.
    const FieldRoster& roster = world.roster();
    const GameState& state = player.state();
    const std::uint64_t now = game_.frameNumber();
    const Vec2 me = state.position;
    const Vec2 view{world.viewport().width, world.viewport().height};
    const Vec2 camera = toVec2(world.camera().centre());
    const double r = std::min(view.x, view.y) / 960;
    const double tile = world.tileSize();
    const double edge = fieldTiles * tile;
    const double speed = (emptySpeed - 2 * state.weight) * r * (state.owns(allGoods::Shoe) ? shoeFactor : 1);
    if (state.health < lastHealth) harm += lastHealth - state.health;
    lastHealth = state.health;

    for (int ty = 0; ty < fieldTiles; ++ty) {
      for (int tx = 0; tx < fieldTiles; ++tx) {
        if (onScreen({(tx + 0.5) * tile, (ty + 0.5) * tile}, camera, view)) seen[std::size_t(ty * fieldTiles + tx)] = true;
      }
    }
    std::map<const engine::world::Component*, Known> stillThere;
    for (const auto* block : roster.blocks) {
      if (block->isRemoving()) continue;
      Vec2 at = toVec2(block->absoluteCenter());
      // With the Phone the arrows show where every block lies.
      if (known.count(block) || state.owns(allGoods::Phone) || onScreen(at, camera, view)) {
        stillThere[block] = {at, block->item().weight(), 0, true};
      }
    }
    for (const auto* trash : roster.trash) {
      if (trash->isRemoving()) continue;
      Vec2 at = toVec2(trash->absoluteCenter());
      if (!known.count(trash) && !onScreen(at, camera, view)) continue;
      Known k{at, 1.5, 0.3, false};
      for (const auto& w : trashWorth) {
        if (trash->trash().name == w.name) k.weight = w.weight, k.price = w.price;
      }
      stillThere[trash] = k;
    }
    known = std::move(stillThere);

    // Where to: the pickup that best pays its walk, somewhere not yet seen, or home.
    const double room = state.maxWeight - state.weight;
    // Past this load the player is barely faster than a zombie.
    const double comfortable = difficulty == Difficulty::simple ? state.maxWeight : 50;
    const double harmRate = played > kFps * 10 ? harm / (double(played) / kFps) : expectedHarmRate(difficulty);
    const double homeDistance = roster.portal ? (toVec2(roster.portal->absoluteCenter()) - me).length() : 0;
    const double homeHarm = 1.5 * harmRate * homeDistance / speed + 0.02;
    leaving = !plan_.seekHarm && (leaving || state.health - homeHarm < plan_.healthFloor || f > dayLimit ||
                                  state.items.size() >= std::size_t(Bag::slotCount) || room < 0.7);

    std::optional<Vec2> goal;
    double goalReach = 20 * r;
    if (!leaving) {
      const bool hungry = record.money < 2 * DaySummary::familyExpense;
      double best = std::numeric_limits<double>::max();
      const engine::world::Component* chosen = nullptr;
      for (const auto& [c, k] : known) {
        if (k.weight > room || (!k.block && state.weight + k.weight > comfortable)) continue;
        if (std::find(unreachable.begin(), unreachable.end(), c) != unreachable.end()) continue;
        if (plan_.portalReach && roster.portal && (toVec2(roster.portal->absoluteCenter()) - k.at).length() > *plan_.portalReach) continue;
        // Blocks are what the tower needs: worth a longer walk than trash, unless the
        // money would not feed the family two more days.
        const double pull = k.block ? (hungry ? 1.0 : 4.0) : k.price / 0.35;
        double cost = (k.at - me).length() / pull;
        if (cost < best) best = cost, chosen = c, goal = k.at;
      }
      // Somewhere not yet seen, when nothing known is near.
      if (best > 600 * r) {
        double nearest = std::numeric_limits<double>::max();
        std::optional<Vec2> unseen;
        for (int ty = 1; ty < fieldTiles - 1; ++ty) {
          for (int tx = 1; tx < fieldTiles - 1; ++tx) {
            if (seen[std::size_t(ty * fieldTiles + tx)]) continue;
            Vec2 at{(tx + 0.5) * tile, (ty + 0.5) * tile};
            if (plan_.portalReach && roster.portal && (toVec2(roster.portal->absoluteCenter()) - at).length() > *plan_.portalReach) continue;
            double d = (at - me).length();
            if (d < nearest) nearest = d, unseen = at;
          }
        }
        if (unseen && nearest + 300 * r < best) chosen = nullptr, goal = unseen, goalReach = 200 * r;
      }
      if (chosen != target) target = chosen, targetSince = f;
      if (target && f - targetSince > framesOf(25)) {
        unreachable.push_back(target);  // it keeps escaping: not worth the day
        target = nullptr;
      }
      if (!goal) leaving = true;
    }
    if (leaving && roster.portal) goal = toVec2(roster.portal->absoluteCenter()), goalReach = 0;
    if (!goal) {
      game_.frame();
      continue;
    }

    // The threats, as they are seen now and remembered from before.
    ThreatForecast forecast(r);
    forecast.damageFactor = state.owns(allGoods::Jacket) ? 0.7 : 1.0;
    std::map<const ZombieComponent*, ZombieSeen> zombiesNow;
    for (const auto* z : roster.zombies) {
      if (z->isRemoving()) continue;
      ZombieSeen s = zombiesSeen.count(z) ? zombiesSeen[z] : ZombieSeen{z->velocity(), now, 0, false};
      if (z->velocity() != s.velocity) s.velocity = z->velocity(), s.turnedAt = now;
      if (z->isAttacking() && !s.biting) s.bitAt = now;
      s.biting = z->isAttacking();
      zombiesNow[z] = s;
      double sinceTurn = double((now - s.turnedAt) % 10) / kFps;
      double rest = s.biting ? std::max(0.0, 0.6 - double(now - s.bitAt) / kFps) : 0;
      forecast.zombies.push_back({toVec2(z->position) - Vec2{34 * r, 34 * r}, z->velocity(),
                                  std::max(1.0 / kFps, 10.0 / kFps - sinceTurn), rest});
    }
    zombiesSeen = std::move(zombiesNow);
    std::map<const GhostComponent*, std::uint64_t> coolingNow;
    for (const auto* g : roster.ghosts) {
      if (g->isRemoving()) continue;
      double cools = 0;
      if (g->isCoolingDown()) {
        std::uint64_t since = ghostsCooling.count(g) ? ghostsCooling[g] : now;
        coolingNow[g] = since;
        cools = std::max(0.0, 1.0 - double(now - since) / kFps);
      }
      forecast.ghosts.push_back({toVec2(g->position) + Vec2{60 * r, 60 * r}, g->velocity(), view.y / 4, cools});
    }
    ghostsCooling = std::move(coolingNow);
    for (const auto* swarm : roster.swarms) {
      if (swarm->isRemoving()) continue;
      for (const auto* m : swarm->mosquitoes()) {
        if (!m->hasStung()) forecast.mosquitoes.push_back({toVec2(m->absoluteCenter()), swarm->velocity() * r});
      }
    }
    std::map<const ExplosionComponent*, std::uint64_t> blastsNow;
    for (const auto* e : roster.explosions) {
      if (e->isRemoving() || e->hasHit()) continue;
      ThreatForecast::Blast b{toVec2(e->absoluteCenter()), 1.2 * e->radius(), 0, 0};
      if (e->hasBlasted()) {
        std::uint64_t since = blastsSeen.count(e) ? blastsSeen[e] : now;
        blastsNow[e] = since;
        b.until = std::max(0.0, 0.55 - double(now - since) / kFps);
      } else {
        // The disc darkens by 0.04 every fifth of a second: its shade tells its age.
        double shade = e->warningDisc() ? e->warningDisc()->color.a / 255.0 : 0;
        double age = 0.2 * std::round(shade / 0.04) + 0.1;
        b.from = std::max(0.0, 2.0 - age);
        b.until = b.from + 0.55;
      }
      forecast.blasts.push_back(b);
    }
    blastsSeen = std::move(blastsNow);
    forecast.keepNear(me, (firstLeg + secondLeg) * walkStep, speed);

    // Try the walks and take the first leg of the best.
    const Vec2 portal = roster.portal ? toVec2(roster.portal->absoluteCenter()) : Vec2{};
    const Vec2 portalHalf{80 * r, 32 * r};
    const double healthWorth = secondsPerHealth(difficulty) * (plan_.seekHarm ? -1 : 1);
    std::array<Vec2, 17> firstWays{};
    for (int i = 0; i < 16; ++i) firstWays[std::size_t(i)] = {std::sin(i * std::numbers::pi / 8), -std::cos(i * std::numbers::pi / 8)};
    std::array<Vec2, 9> secondWays{};
    for (int i = 0; i < 8; ++i) secondWays[std::size_t(i)] = {std::sin(i * std::numbers::pi / 4), -std::cos(i * std::numbers::pi / 4)};
    double bestScore = std::numeric_limits<double>::max();
    Vec2 choice{};
    std::vector<Vec2> path;
    path.reserve(firstLeg + secondLeg);
    for (Vec2 a : firstWays) {
      for (Vec2 b : secondWays) {
        path.clear();
        Vec2 at = me;
        double reached = std::numeric_limits<double>::max();
        double cornered = 0;
        bool intoPortal = false;
        for (int k = 0; k < firstLeg + secondLeg; ++k) {
          Vec2 way = k < firstLeg ? a : b;
          at = at + way * (speed * walkStep);
          at = {std::clamp(at.x, 0.0, edge), std::clamp(at.y, 0.0, edge)};
          path.push_back(at);
          const double t = (k + 1) * walkStep;
          reached = std::min(reached, t + std::max(0.0, (*goal - at).length() - goalReach) / speed);
          if (touches(at, forecast.playerHalf, portal, portalHalf) && roster.portal) {
            if (leaving) {
              reached = t;
              break;  // the question pauses the world: nothing more can hurt
            }
            intoPortal = true;
          }
          // Along an edge the way out is half closed: the zombies corner him there.
          const double margin = 150 * r;
          const double nearEdge = std::min({at.x, at.y, edge - at.x, edge - at.y});
          if (nearEdge < margin) cornered += (margin - nearEdge) / margin * walkStep;
        }
        ThreatForecast::Cost cost = forecast.walk(path, walkStep);
        double score = reached + healthWorth * (cost.damage + cost.risk) + cornered + (intoPortal ? 2 : 0);
        if (a == stick.heading()) score -= 0.05;  // no dithering between two equal ways
        if (score < bestScore) bestScore = score, choice = a;
      }
    }
    stick.walk(choice);
    game_.frame();
  }
  stick.release();
  return FieldDayEnd::home;
}

}  // namespace orvanta::autoplay
