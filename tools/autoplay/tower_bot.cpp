/*
 * Plays the tower screen through taps and pointer moves alone, reading the page's machine only to
 * see what they did. Each round first tries the offered blocks by dragging them over the columns
 * and letting go back where they were picked up, so the stock stays as it was. The best preview
 * found is then repeated as a real drop, and the stock count confirms it. Rounds end when the
 * tower is finished, the stage changes or nothing fits, and the bot then leaves by the reward or
 * the exit.
 */
#include "tools/autoplay/tower_bot.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

#include "engine/ui/drag.h"
#include "screens/tower/build_tower_page.h"
#include "screens/tower/tower_buttons.h"

namespace orvanta::autoplay {

using engine::Point;
using engine::Rect;

void TowerBot::play() {
  game_.frames(20);  // the tutorial opens after 200 ms on a first visit
  while (game_.tap("Next")) game_.frames(kBeat);
  if (game_.tap("OK")) game_.frames(kBeat);

  auto* page = dynamic_cast<BuildTowerPage*>(game_.router().page());
  if (!page) return hands_.stuck("the tower screen is not shown");
  TowerMachine& tower = page->towerMachine();

  struct Placement {
    std::int64_t kind;
    int rotation;
    std::int64_t column;
    std::int64_t rest;   // the lowest layer the block would take
    std::int64_t top;    // and the highest
  };
  // Layers count from zero, so a previewed cell in layer 5 makes its column 6 high.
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
    if (!haveArea) return hands_.stuck("no tower area on the tower screen");
    // Options carry no kind here: the n-th from the top is taken for the n-th kind in stock, so
    // this order must hold until the drop.
    std::stable_sort(options.begin(), options.end(), [](const Rect& a, const Rect& b) { return a.y < b.y; });
    const float cell = area.height / 15;
    // The tower is five cells wide, a third of the area's height, and centred: in an area 400 by
    // 600 a cell is 40 and the tower starts 100 from the left.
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
          // One cell that does not fit rules out the whole position.
          if (s.valid.empty() || !s.notvalid.empty()) continue;
          std::int64_t rest = std::numeric_limits<std::int64_t>::max(), top = 0;
          for (const auto& [c, layers] : s.valid) {
            for (auto l : layers) rest = std::min(rest, l), top = std::max(top, l);
          }
          if (keepUnfinished_) {
            auto h = heightsAfter(s);
            if (std::all_of(h.begin(), h.end(), [](std::int64_t x) { return x >= TowerArea::goalLayers; })) continue;
          }
          Placement p{kinds[n], s.rotation, column, rest, top};
          // The lowest layer decides first, then the highest: layers 2 to 3 beat 2 to 4, and both
          // beat 3 to 3. On a tie the first one found stays.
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
    // The option's index is the number of lower kinds still in stock: with kinds 0, 2 and 5 left,
    // kind 5 is option 2.
    std::size_t n = 0;
    for (std::int64_t k = 0; k < best->kind; ++k) n += tower.state().blocks.valueOr(k, 0) > 0 ? 1u : 0u;
    const std::int64_t before = tower.state().blocks.valueOr(best->kind, 0);
    const Point from = Point{options[n].x, options[n].y} + grab;
    game_.pointerDown(from);
    game_.pointerMove(from + Point{-20, 0});
    game_.pointerMove(over(best->column));
    // Counted while the block still hovers, since the preview belongs to the drag and not to the
    // placed block.
    std::int64_t cells = 0;
    for (const auto& [c, layers] : tower.state().valid) cells += std::int64_t(layers.size());
    game_.pointerUp(over(best->column));
    game_.frames(kBeat);
    // The stock falling by exactly one is the proof that the drop was taken.
    if (tower.state().blocks.valueOr(best->kind, 0) == before - 1) {
      checks_.placed(int(best->kind), int(cells));
    } else {
      return hands_.stuck("a block the preview showed green was not placed");
    }
  }

  if (tower.state().isFinish) {
    if (hands_.tapWhenShown("Get your reward", 5)) hands_.leave(GameStage::tower, 3);
    return;
  }
  if (!hands_.tapWhenShown(exitButtonName) || !hands_.tapWhenShown("Yes")) return;
  hands_.leave(GameStage::tower, 3);
}

}  // namespace orvanta::autoplay
