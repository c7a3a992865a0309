#include "tools/autoplay/bot.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "core/goods.h"
#include "core/text_form.h"
#include "engine/ui/drag.h"
#include "field/building_block_component.h"
#include "field/explosion_component.h"
#include "field/ghost_component.h"
#include "field/mosquito_group_component.h"
#include "field/portal_component.h"
#include "field/trash_component.h"
#include "field/zombie_component.h"
#include "screens/field/day_summary.h"
#include "screens/field/field_game_page.h"
#include "screens/tower/build_tower_page.h"
#include "screens/tower/tower_buttons.h"

namespace orvanta::autoplay {

namespace {

using engine::Point;
using engine::Rect;

constexpr int kFps = PlayedGame::framesPerSecond;
// A player's hand is not instant: a beat between two taps.
constexpr int kBeat = 8;
// The cover's pages fade in over half a second; a player taps what he can see.
constexpr int kFadeIn = 36;

int framesOf(double seconds) { return int(std::lround(seconds * kFps)); }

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

const char* nameOf(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple: return "simple";
    case Difficulty::real: return "real";
    case Difficulty::tough: return "tough";
  }
  return "?";
}

std::optional<Difficulty> difficultyNamed(std::string_view name) {
  for (Difficulty d : {Difficulty::simple, Difficulty::real, Difficulty::tough}) {
    if (name == nameOf(d)) return d;
  }
  return std::nullopt;
}

const char* nameOf(GameEnd end) {
  switch (end) {
    case GameEnd::finished: return "finished";
    case GameEnd::died: return "died";
    case GameEnd::broke: return "broke";
    case GameEnd::stopped: return "stopped";
    case GameEnd::stuck: return "stuck";
  }
  return "?";
}

Bot::Bot(PlayedGame& game, GamePlan plan) : game_(game), plan_(std::move(plan)) {}

void Bot::stuck(std::string what) {
  if (!end_ && !plan_.stuckPicture.empty()) game_.picture().savePng(plan_.stuckPicture);
  if (!end_) {
    end_ = GameEnd::stuck;
    stuckAt_ = std::move(what);
  }
}

bool Bot::tapWhenShown(std::string_view text, double seconds) {
  for (int f = 0; f <= framesOf(seconds); f += 2) {
    if (game_.tap(text)) {
      game_.frames(kBeat);
      return true;
    }
    game_.frames(2);
  }
  std::string what = "never saw \"";
  what += text;
  stuck(what + "\"");
  return false;
}

bool Bot::leave(GameStage stage, double seconds) {
  for (int f = 0; f < framesOf(seconds) && game_.stage() == stage; ++f) game_.frame();
  if (game_.stage() == stage) {
    stuck("still on the " + text::of(stage) + " screen after " + std::to_string(int(seconds)) + " s");
    return false;
  }
  return true;
}

GameResult Bot::play() {
  game_.start();
  GameStage shown = game_.stage();
  bool begun = false;
  while (!end_) {
    if (plan_.stopAtDay && shown == GameStage::day && game_.machine().state().gameContent->day >= *plan_.stopAtDay) {
      end_ = GameEnd::stopped;
      break;
    }
    switch (shown) {
      case GameStage::cover:
        if (begun) {
          // Back at the cover: the game is over one way or another.
          if (!end_) stuck("back at the cover unexpectedly");
          break;
        }
        cover();
        begun = true;
        checks_.begin(game_);
        break;
      case GameStage::introduction: introduction(); break;
      case GameStage::day: day(); break;
      case GameStage::field: field(); break;
      case GameStage::shop: shop(); break;
      case GameStage::tower: tower(); break;
      case GameStage::ending: ending(); break;
      case GameStage::wallet: wallet(); break;
    }
    game_.frames(2);
    GameStage now = game_.stage();
    if (now != shown) checks_.stageChanged(game_, shown, now);
    if (now == GameStage::cover && begun && (end_ == GameEnd::died || end_ == GameEnd::broke)) checks_.gameLost(game_);
    if (now == shown && !end_ && shown != GameStage::cover) stuck("nothing more to do on the " + text::of(shown) + " screen");
    shown = now;
  }
  GameResult result;
  result.end = *end_;
  result.stuckAt = stuckAt_;
  result.problems = checks_.problems();
  if (const auto& record = game_.machine().state().gameContent) result.days = record->day;
  else result.days = lastDay_;
  return result;
}

void Bot::cover() {
  game_.frames(kFadeIn);
  if (plan_.load) {
    if (!tapWhenShown("Load Game")) return;
    auto cards = game_.findAll(plan_.name);
    if (cards.empty()) return stuck("no saved game named " + plan_.name);
    game_.tapAt(cards.front().center());
    game_.frames(kBeat);
    leave(GameStage::cover, 5);
    return;
  }
  game_.frames(kFadeIn);
  if (!tapWhenShown("New Game")) return;
  game_.frames(kFadeIn);
  // The name box lies between the prompt and "CONFIRM": click into it, then type.
  auto prompt = game_.screen().find("input your name");
  auto confirm = game_.screen().find("CONFIRM");
  if (!prompt || !confirm) return stuck("no name page");
  game_.tapAt({prompt->center().x, (prompt->bottom() + confirm->y) / 2});
  game_.frames(kBeat);
  game_.type(plan_.name);
  game_.frames(kBeat);
  if (!tapWhenShown("CONFIRM") || !tapWhenShown("OK")) return;
  const char* card = plan_.difficulty == Difficulty::simple ? "Simple" : plan_.difficulty == Difficulty::real ? "Real" : "Tough";
  game_.frames(kFadeIn);
  if (!tapWhenShown(card) || !tapWhenShown("CONFIRM")) return;
  // The slot cards, top to bottom: 0, 1, 2; each shows "This is empty" or a saved name.
  game_.frames(kBeat);
  auto empty = game_.findAll("This is empty");
  if (plan_.slot < int(empty.size()) && empty.size() == 3) {
    game_.tapAt(empty[std::size_t(plan_.slot)].center());
  } else {
    return stuck("the bot starts new games in an empty documents folder");
  }
  game_.frames(kBeat);
  leave(GameStage::cover, 5);
}

void Bot::introduction() {
  for (int line = 0; line < 19 && game_.stage() == GameStage::introduction; ++line) {
    game_.tapAt({640, 100});
    game_.frames(kBeat);
  }
  leave(GameStage::introduction, 2);
}

void Bot::day() {
  lastDay_ = game_.machine().state().gameContent->day;
  if (onDay) onDay(lastDay_);
  leave(GameStage::day, 5);
}

void Bot::field() {
  auto* page = dynamic_cast<FieldGamePage*>(game_.router().page());
  if (!page) return stuck("the field screen is not shown");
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
    if (f > giveUp) return stuck("a field day that does not end");
    if (world.hasOverlay("Dead")) {
      hold(0);
      if (tapWhenShown("Quit", 5)) end_ = GameEnd::died;
      leave(GameStage::field, 3);
      return;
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
        end_ = GameEnd::broke;
      }
      leave(GameStage::field, 3);
      return;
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
}

void Bot::shop() {
  const GameContent& record = *game_.machine().state().gameContent;
  // The Basket carries more home, the Shoe walks faster, the Phone finds the blocks; the
  // Jacket does nothing on the field. Keep two days' expenses in hand.
  const double reserve = 2 * DaySummary::familyExpense;
  for (allGoods want : {allGoods::Basket, allGoods::Shoe, allGoods::Phone}) {
    if (record.goods.valueOr(want, false)) continue;
    const auto& catalogue = availableGoods();
    auto good = std::find_if(catalogue.begin(), catalogue.end(), [&](const Goods& g) { return g.type == want; });
    if (good == catalogue.end() || game_.machine().state().gameContent->money - good->price < reserve) continue;
    if (!tapWhenShown(good->name, 3) || !tapWhenShown("Purchase", 3)) return;
    game_.frames(kBeat);
  }
  if (tapWhenShown("Quit")) leave(GameStage::shop, 3);
}

void Bot::tower() {
  game_.frames(20);  // the tutorial opens after 200 ms on a first visit
  while (game_.tap("Next")) game_.frames(kBeat);
  if (game_.tap("OK")) game_.frames(kBeat);

  auto* page = dynamic_cast<BuildTowerPage*>(game_.router().page());
  if (!page) return stuck("the tower screen is not shown");
  TowerMachine& tower = page->towerMachine();

  struct Placement {
    std::int64_t kind;
    int rotation;
    std::int64_t column;
    std::int64_t rest;   // the lowest layer the block would take
    std::int64_t top;    // and the highest
  };
  auto heightsAfter = [](const TowerState& s) {
    std::vector<std::int64_t> h(5, 0);
    for (const auto& [column, height] : s.towerBuilt) h[std::size_t(std::clamp<std::int64_t>(column, 0, 4))] = height;
    for (const auto& [column, layers] : s.valid) {
      for (auto l : layers) h[std::size_t(column)] = std::max(h[std::size_t(column)], l + 1);
    }
    return h;
  };

  for (int round = 0; round < 200 && game_.stage() == GameStage::tower && !tower.state().isFinish; ++round) {
    Rect area{};
    bool haveArea = false;
    std::vector<Rect> options;
    game_.screen().settle();
    game_.screen().ui().visit([&](const engine::ui::View& v) {
      if (auto* target = dynamic_cast<const engine::ui::DropTargetView*>(&v)) area = target->screenRect(), haveArea = true;
      if (dynamic_cast<const engine::ui::DragSourceView*>(&v)) options.push_back(v.screenRect());
    });
    if (!haveArea) return stuck("no tower area on the tower screen");
    std::stable_sort(options.begin(), options.end(), [](const Rect& a, const Rect& b) { return a.y < b.y; });
    const float cell = area.height / 15;
    const float towerLeft = area.x + (area.width - area.height / 3) / 2;
    const Point grab{10, 10};
    auto over = [&](std::int64_t column) {
      return Point{towerLeft + (float(column) - 0.5f) * cell + grab.x, area.y + area.height / 2};
    };

    // Hover each offered kind over each column in each turn, and read the preview.
    std::optional<Placement> best;
    for (int turn = 0; turn < 4; ++turn) {
      std::vector<std::int64_t> kinds;
      for (std::int64_t k = 0; k < 7; ++k) {
        if (tower.state().blocks.valueOr(k, 0) > 0) kinds.push_back(k);
      }
      for (std::size_t n = 0; n < kinds.size() && n < options.size(); ++n) {
        const Point from = Point{options[n].x, options[n].y} + grab;
        if (from.y > area.y + area.height - 80) continue;  // scrolled out of sight for now
        game_.pointerDown(from);
        game_.pointerMove(from + Point{-20, 0});
        for (std::int64_t column = 0; column < 5; ++column) {
          game_.pointerMove(over(column));
          const TowerState& s = tower.state();
          if (s.valid.empty() || !s.notvalid.empty()) continue;
          std::int64_t rest = std::numeric_limits<std::int64_t>::max(), top = 0;
          for (const auto& [c, layers] : s.valid) {
            for (auto l : layers) rest = std::min(rest, l), top = std::max(top, l);
          }
          if (plan_.keepTowerUnfinished) {
            auto h = heightsAfter(s);
            if (std::all_of(h.begin(), h.end(), [](std::int64_t x) { return x >= TowerArea::goalLayers; })) continue;
          }
          Placement p{kinds[n], s.rotation, column, rest, top};
          if (!best || std::tie(p.rest, p.top) < std::tie(best->rest, best->top)) best = p;
        }
        game_.pointerMove(from);
        game_.pointerUp(from);
        game_.frames(1);
      }
      game_.tap(rotateButtonName);
      game_.frames(1);
    }
    if (!best) break;

    // Turn to the chosen rotation and drop it there.
    for (int turn = 0; turn < 4 && tower.state().rotation != best->rotation; ++turn) {
      game_.tap(rotateButtonName);
      game_.frames(1);
    }
    std::size_t n = 0;
    for (std::int64_t k = 0; k < best->kind; ++k) n += tower.state().blocks.valueOr(k, 0) > 0 ? 1u : 0u;
    const std::int64_t before = tower.state().blocks.valueOr(best->kind, 0);
    const Point from = Point{options[n].x, options[n].y} + grab;
    game_.pointerDown(from);
    game_.pointerMove(from + Point{-20, 0});
    game_.pointerMove(over(best->column));
    std::int64_t cells = 0;
    for (const auto& [c, layers] : tower.state().valid) cells += std::int64_t(layers.size());
    game_.pointerUp(over(best->column));
    game_.frames(kBeat);
    if (tower.state().blocks.valueOr(best->kind, 0) == before - 1) {
      checks_.placed(int(best->kind), int(cells));
    } else {
      return stuck("a block the preview showed green was not placed");
    }
  }

  if (tower.state().isFinish) {
    if (tapWhenShown("Get your reward", 5)) leave(GameStage::tower, 3);
    return;
  }
  if (!tapWhenShown(exitButtonName) || !tapWhenShown("Yes")) return;
  leave(GameStage::tower, 3);
}

void Bot::ending() {
  // The office: five lines, a tap each.
  for (int line = 0; line < 5 && game_.stage() == GameStage::ending; ++line) {
    game_.tapAt({640, 100});
    game_.frames(kBeat);
  }
  // The messages: each can be left three seconds after it began.
  for (int message = 0; message < 5 && game_.stage() == GameStage::ending; ++message) {
    game_.frames(framesOf(3.2));
    game_.tapAt({640, 100});
    game_.frames(kBeat);
  }
  leave(GameStage::ending, 2);
}

void Bot::wallet() {
  auto title = game_.screen().find("claim your reward");
  if (!title) return stuck("no reward to claim");
  game_.tapAt({title->center().x, title->bottom() + 40});
  game_.frames(framesOf(5.2));
  if (plan_.claimReward) {
    if (!tapWhenShown("Yes")) return;
    // The server answers in real time: let it, a little each frame, up to half a minute
    // on a busy machine (frames that paint nothing take next to no time of their own).
    for (int f = 0; f < framesOf(15) && game_.stage() == GameStage::wallet; ++f) {
      game_.waitRealTime(std::chrono::milliseconds(33));
      game_.frame();
    }
  } else {
    if (!tapWhenShown("No!") || !tapWhenShown("No!") || !tapWhenShown("OK")) return;
  }
  if (leave(GameStage::wallet, 3)) end_ = GameEnd::finished;
}

}  // namespace orvanta::autoplay
