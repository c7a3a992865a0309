#include "tools/autoplay/field_bot.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "field/building_block_component.h"
#include "field/explosion_component.h"
#include "field/ghost_component.h"
#include "field/mosquito_group_component.h"
#include "field/portal_component.h"
#include "field/trash_component.h"
#include "field/zombie_component.h"
#include "screens/field/day_summary.h"
#include "screens/field/field_game_page.h"

namespace orvanta::autoplay {

namespace {

using engine::Point;

double distance(Point a, Point b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

// What the bot sees of a field day, gathered from the world each time it thinks.
struct FieldView {
  Point player{};
  struct Pickup {
    const engine::world::Component* component;
    Point at;
    double weight;  // a block's cells; trash weighs what it weighs, found out on pickup
    bool block;
  };
  std::vector<Pickup> pickups;
  struct Threat {
    Point at;
    double reach;
  };
  std::vector<Threat> threats;
  std::optional<Point> portal;
};

void look(const FieldRoster& roster, FieldView& view) {
  for (const auto* block : roster.blocks) {
    if (!block->isRemoving() && !block->isBusy()) view.pickups.push_back({block, block->absoluteCenter(), block->item().weight(), true});
  }
  for (const auto* trash : roster.trash) {
    if (!trash->isRemoving() && !trash->isBusy()) view.pickups.push_back({trash, trash->absoluteCenter(), 1.5, false});
  }
  if (roster.portal) view.portal = roster.portal->absoluteCenter();
  for (const auto* zombie : roster.zombies) view.threats.push_back({zombie->absoluteCenter(), 260});
  for (const auto* ghost : roster.ghosts) view.threats.push_back({ghost->absoluteCenter(), 220});
  for (const auto* swarm : roster.swarms) view.threats.push_back({swarm->absoluteCenter(), 300});
  for (const auto* blast : roster.explosions) {
    if (!blast->hasHit()) view.threats.push_back({blast->absoluteCenter(), blast->radius() + 120});
  }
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
  const int dayLimit = framesOf(plan_.dayLength);
  const int giveUp = framesOf(400);
  bool leaving = false;
  engine::Key held = 0;
  std::vector<const engine::world::Component*> unreachable;
  const engine::world::Component* target = nullptr;
  int targetSince = 0;

  auto hold = [&](engine::Key key) {
    if (key == held) return;
    if (held) game_.keyUp(held);
    if (key) game_.keyDown(key);
    held = key;
  };

  for (int f = 0; game_.stage() == GameStage::field; ++f) {
    if (f > giveUp) {
      hands_.stuck("a field day that does not end");
      return FieldDayEnd::stuck;
    }
    if (world.hasOverlay("Dead")) {
      hold(0);
      if (!hands_.tapWhenShown("Quit", 5) || !hands_.leave(GameStage::field, 3)) return FieldDayEnd::stuck;
      return FieldDayEnd::died;
    }
    if (world.hasOverlay("Summary")) {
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
      hold(0);
      game_.frames(15);  // it pauses the world first
      while (game_.tap("Next")) game_.frames(kBeat);
      game_.tap("OK");
      game_.frames(kBeat);
      continue;
    }
    if (world.hasOverlay("Leave")) {
      hold(0);
      game_.frames(kBeat);
      game_.tap(leaving ? "Yes" : "No");
      game_.frames(kBeat);
      continue;
    }
    if (f % 6 != 0 || world.paused() || !world.provider()) {
      game_.frame();
      continue;
    }

    // Think: where to go, and which arrow gets there without walking into a threat.
    FieldView view;
    look(world.roster(), view);
    const GameState& state = player.state();
    view.player = {float(state.position.x), float(state.position.y)};
    const double room = state.maxWeight - state.weight;
    leaving = leaving || state.health < plan_.healthFloor || f > dayLimit || state.items.size() >= std::size_t(Bag::slotCount) || room < 0.7;

    std::optional<Point> goal;
    if (!leaving) {
      const bool hungry = game_.machine().state().gameContent->money < 2 * DaySummary::familyExpense;
      double best = std::numeric_limits<double>::max();
      const engine::world::Component* chosen = nullptr;
      for (const auto& p : view.pickups) {
        if (p.weight > room || std::find(unreachable.begin(), unreachable.end(), p.component) != unreachable.end()) continue;
        if (plan_.portalReach && (!view.portal || distance(*view.portal, p.at) > *plan_.portalReach)) continue;
        // Blocks are what the tower needs: worth a longer walk than trash, unless the
        // money would not feed the family two more days.
        const double blockPull = hungry ? 1.0 : 4.0;
        double cost = distance(view.player, p.at) / (p.block ? blockPull : 1.0);
        if (cost < best) best = cost, chosen = p.component, goal = p.at;
      }
      if (chosen != target) target = chosen, targetSince = f;
      if (target && f - targetSince > framesOf(25)) {
        unreachable.push_back(target);  // it keeps escaping: not worth the day
        target = nullptr;
      }
      if (!chosen) leaving = true;
    }
    if (leaving) goal = view.portal;
    if (!goal) {
      game_.frame();
      continue;
    }

    struct Way {
      engine::Key key;
      Point step;
    };
    const Way ways[] = {{SDLK_UP, {0, -1}}, {SDLK_DOWN, {0, 1}}, {SDLK_LEFT, {-1, 0}}, {SDLK_RIGHT, {1, 0}}, {0, {0, 0}}};
    const float stride = 60;  // about a quarter second's walk
    double bestScore = std::numeric_limits<double>::max();
    engine::Key choice = 0;
    // The field ends at its edges: a way into an edge goes nowhere, and a corner is where
    // the zombies catch up.
    const float edge = float(35 * world.tileSize());
    // The last steps home go straight into the portal, the way out of every danger, even
    // where it stands near an edge. Before that, on the way home, the threats only gather
    // with time: dodge only those at hand.
    const bool home = leaving && distance(view.player, *goal) < 250;
    for (const Way& way : ways) {
      Point next = view.player + way.step * stride;
      next = {std::clamp(next.x, 0.f, edge), std::clamp(next.y, 0.f, edge)};
      double score = distance(next, *goal);
      const float margin = 120;
      const float nearEdge = std::min({next.x, next.y, edge - next.x, edge - next.y});
      if (nearEdge < margin && !home) score += (margin - nearEdge) * 2;
      for (const auto& threat : view.threats) {
        if (home) break;
        const double reach = leaving ? threat.reach / 2 : threat.reach;
        double d = distance(next, threat.at);
        if (d < reach) score += (reach - d) * 4;
      }
      // The portal asks to leave when touched: walk round it until leaving.
      if (!leaving && view.portal) {
        double d = distance(next, *view.portal);
        if (d < 160) score += (160 - d) * 4;
      }
      if (way.key == held) score -= 5;  // no dithering between two equal ways
      if (score < bestScore) bestScore = score, choice = way.key;
    }
    hold(choice);
    game_.frame();
  }
  hold(0);
  return FieldDayEnd::home;
}

}  // namespace orvanta::autoplay
