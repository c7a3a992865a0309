/*
 * Drives one game as a loop over its screens: play() looks at which stage shows, runs the handler
 * for it, steps two frames and looks again. The handlers return nothing; they report through
 * shared state. end_ holds the outcome once there is one, hands_ keeps the first obstacle met, and
 * either of them stops the loop. dead_ tells the next visit to the cover to load the saved game
 * instead of starting anew. The counts of tries and deaths live in the bot, so they survive a
 * reload, and play() gathers them into the result.
 */
#include "tools/autoplay/bot.h"

#include <algorithm>

#include "core/goods.h"
#include "core/text_form.h"
#include "screens/field/day_summary.h"
#include "tools/autoplay/field_bot.h"
#include "tools/autoplay/tower_bot.h"

namespace orvanta::autoplay {

const char* nameOf(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple: return "simple";
    case Difficulty::real: return "real";
    case Difficulty::tough: return "tough";
  }
  return "?";
}

// Asks nameOf() for each spelling, so both directions agree. The match is exact: "tough" is found,
// "Tough" gives nullopt. A new difficulty must join this list as well.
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

// plan_ is declared before hands_ and so is built first; the picture's path must come from plan_,
// since plan has been moved from by then. The game is held by reference and must outlive the bot.
Bot::Bot(PlayedGame& game, GamePlan plan)
    : game_(game), plan_(std::move(plan)), hands_(game, plan_.stuckPicture) {}

GameResult Bot::play() {
  game_.start();
  GameStage shown = game_.stage();
  bool begun = false;
  while (!end_ && !hands_.stuckAt()) {
    // Tested before day() runs, so onDay is not called for the stopping day. With stopAtDay 3,
    // days 1 and 2 are played and the run ends as day 3 shows; >= also stops a loaded game already
    // past it.
    if (plan_.stopAtDay && shown == GameStage::day && game_.machine().state().gameContent->day >= *plan_.stopAtDay) {
      end_ = GameEnd::stopped;
      break;
    }
    switch (shown) {
      case GameStage::cover:
        if (begun && !dead_) {
          // The break leaves only the switch; the loop's own condition then ends the run.
          hands_.stuck("back at the cover unexpectedly");
          break;
        }
        // A death brings the player back here: he loads the day again from his slot.
        if (dead_) {
          loadAgain();
        } else {
          cover();
        }
        begun = true;
        dead_ = false;
        checks_.begin(game_);
        break;
      case GameStage::introduction: introduction(); break;
      case GameStage::day: day(); break;
      case GameStage::field: field(); break;
      case GameStage::shop: shop(); break;
      case GameStage::tower: TowerBot(hands_, checks_, plan_.keepTowerUnfinished).play(); break;
      case GameStage::ending: ending(); break;
      case GameStage::wallet: wallet(); break;
    }
    game_.frames(2);
    GameStage now = game_.stage();
    if (now != shown) checks_.stageChanged(game_, shown, now);
    if (now == GameStage::cover && begun && (end_ == GameEnd::died || end_ == GameEnd::broke)) checks_.gameLost(game_);
    // Without this, a handler that leaves its own screen up would be run again and again, with no
    // end.
    if (now == shown && !end_ && shown != GameStage::cover) hands_.stuck("nothing more to do on the " + text::of(shown) + " screen");
    shown = now;
  }
  GameResult result;
  result.end = end_.value_or(GameEnd::stuck);
  if (!end_) result.stuckAt = hands_.stuckAt().value_or("");
  result.problems = checks_.problems();
  // A lost game has no record any more, so the day noted by day() stands in.
  if (const auto& record = game_.machine().state().gameContent) result.days = record->day;
  else result.days = lastDay_;
  result.triesPerDay = triesPerDay_;
  result.deaths = deaths_;
  return result;
}

void Bot::loadAgain() {
  game_.frames(kFadeIn);
  if (!hands_.tapWhenShown("Load Game")) return;
  // The card is found by the plan's name, not by its slot number, and the first match is taken.
  auto cards = game_.findAll(plan_.name);
  if (cards.empty()) return hands_.stuck("no saved game named " + plan_.name);
  game_.tapAt(cards.front().center());
  game_.frames(kBeat);
  hands_.leave(GameStage::cover, 5);
}

void Bot::cover() {
  if (plan_.load) return loadAgain();
  game_.frames(kFadeIn);
  game_.frames(kFadeIn);
  if (!hands_.tapWhenShown("New Game")) return;
  game_.frames(kFadeIn);
  // The name box lies between the prompt and "CONFIRM": click into it, then type.
  auto prompt = game_.screen().find("input your name");
  auto confirm = game_.screen().find("CONFIRM");
  if (!prompt || !confirm) return hands_.stuck("no name page");
  // Halfway down the gap: a prompt ending at 300 and a CONFIRM starting at 500 give a tap at 400.
  game_.tapAt({prompt->center().x, (prompt->bottom() + confirm->y) / 2});
  game_.frames(kBeat);
  game_.type(plan_.name);
  game_.frames(kBeat);
  if (!hands_.tapWhenShown("CONFIRM") || !hands_.tapWhenShown("OK")) return;
  const char* card = plan_.difficulty == Difficulty::simple ? "Simple" : plan_.difficulty == Difficulty::real ? "Real" : "Tough";
  game_.frames(kFadeIn);
  if (!hands_.tapWhenShown(card) || !hands_.tapWhenShown("CONFIRM")) return;
  // The slot cards, top to bottom: 0, 1, 2; each shows "This is empty" or a saved name.
  game_.frames(kBeat);
  auto empty = game_.findAll("This is empty");
  // The list holds only empty cards, so its index equals the slot number only while all three are
  // empty. With slot 0 taken, index 0 would be slot 1.
  if (plan_.slot < int(empty.size()) && empty.size() == 3) {
    game_.tapAt(empty[std::size_t(plan_.slot)].center());
  } else {
    return hands_.stuck("the bot starts new games in an empty documents folder");
  }
  game_.frames(kBeat);
  hands_.leave(GameStage::cover, 5);
}

void Bot::introduction() {
  for (int line = 0; line < 19 && game_.stage() == GameStage::introduction; ++line) {
    game_.tapAt({640, 100});
    game_.frames(kBeat);
  }
  hands_.leave(GameStage::introduction, 2);
}

void Bot::day() {
  lastDay_ = game_.machine().state().gameContent->day;
  if (onDay) onDay(lastDay_);
  hands_.leave(GameStage::day, 5);
}

void Bot::field() {
  FieldPlan plan{.dayLength = plan_.dayLength,
                 .healthFloor = plan_.healthFloor,
                 .portalReach = plan_.portalReach,
                 .seekHarm = deaths_ < plan_.deathsSought};
  // Counted before the play, so the running try is included, and not reset by a death: two deaths
  // and then a walk home record 3 for the day.
  ++triesToday_;
  switch (FieldBot(hands_, checks_, plan).play()) {
    case FieldDayEnd::home:
      triesPerDay_.push_back(triesToday_);
      triesToday_ = 0;
      break;
    case FieldDayEnd::died:
      ++deaths_;
      // The 24th death on one day still leads to a reload; the 25th ends the game.
      if (triesToday_ >= GamePlan::mostTries) end_ = GameEnd::died;
      else dead_ = true;
      break;
    case FieldDayEnd::broke:
      triesPerDay_.push_back(triesToday_);
      end_ = GameEnd::broke;
      break;
    case FieldDayEnd::stuck: break;
  }
}

void Bot::shop() {
  const GameContent& record = *game_.machine().state().gameContent;
  // The Basket carries more home, the Shoe walks faster, the Phone finds the blocks; the
  // bot does without the Jacket, which softens each hit by 30 %. Keep two days' expenses
  // in hand.
  const double reserve = 2 * DaySummary::familyExpense;
  for (allGoods want : {allGoods::Basket, allGoods::Shoe, allGoods::Phone}) {
    if (record.goods.valueOr(want, false)) continue;
    const auto& catalogue = availableGoods();
    auto good = std::find_if(catalogue.begin(), catalogue.end(), [&](const Goods& g) { return g.type == want; });
    // The money is read afresh each time round, as an earlier purchase has lowered it. If the
    // reserve were 100 and 150 were in hand, a good at 50 would be bought and one at 51 passed
    // over, though a cheaper one later in the list could still be taken.
    if (good == catalogue.end() || game_.machine().state().gameContent->money - good->price < reserve) continue;
    if (!hands_.tapWhenShown(good->name, 3) || !hands_.tapWhenShown("Purchase", 3)) return;
    game_.frames(kBeat);
  }
  if (hands_.tapWhenShown("Quit")) hands_.leave(GameStage::shop, 3);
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
  hands_.leave(GameStage::ending, 2);
}

void Bot::wallet() {
  auto title = game_.screen().find("claim your reward");
  if (!title) return hands_.stuck("no reward to claim");
  game_.tapAt({title->center().x, title->bottom() + 40});
  game_.frames(framesOf(5.2));
  if (plan_.claimReward) {
    if (!hands_.tapWhenShown("Yes")) return;
    // The server answers in real time: let it, a little each frame, up to half a minute
    // on a busy machine (frames that paint nothing take next to no time of their own).
    for (int f = 0; f < framesOf(15) && game_.stage() == GameStage::wallet; ++f) {
      game_.waitRealTime(std::chrono::milliseconds(33));
      game_.frame();
    }
  } else {
    if (!hands_.tapWhenShown("No!") || !hands_.tapWhenShown("No!") || !hands_.tapWhenShown("OK")) return;
  }
  // Claiming and refusing both count as finished, but only once the wallet screen has gone;
  // otherwise leave() has recorded the obstacle.
  if (hands_.leave(GameStage::wallet, 3)) end_ = GameEnd::finished;
}

}  // namespace orvanta::autoplay
