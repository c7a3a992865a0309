/*
 * Works out the day's summary from the field's state and the global record, then shows either the
 * settled day or the game-over screen, depending on whether the family is fed. The summary is
 * derived afresh on each build and again when OK is pressed, so nothing about the day is stored
 * here. Both buttons share one flag and report only by sending events to the global machine;
 * neither removes the overlay itself.
 */
#include "screens/field/summary_dialog.h"

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layout.h"
#include "screens/common/building_block_widget.h"

namespace orvanta {

using namespace engine::ui;

namespace {

constexpr float blockSide = 80;
constexpr float lineGap = 12;

ViewPtr line(const std::string& content) { return engine::ui::text(content, {.size = 16}); }

// The money lines of a day that leaves a saving.
ViewPtr moneyLines(const DaySummary& day, CrossAxis alignment) {
  // The expense line is literal text while the change is computed from DaySummary::familyExpense,
  // so the two have to be edited together. Earning 5 with an expense of 2 gives a change of 3.
  return column({line("money earnt: " + dollars(day.moneyEarnt)), line("family expense: $2"),
                 line("change: " + dollars(day.moneyEarnt - DaySummary::familyExpense)),
                 line("saving: " + dollars(day.saving))},
                {.cross = alignment, .gap = lineGap});
}

ViewPtr blockList(const DaySummary& day) {
  std::vector<ViewPtr> blocks;
  // One tile per entry: a kind that occurs twice in the list is drawn twice.
  for (int kind : day.blockList) blocks.push_back(sized(blockSide, blockSide, BuildingBlockWidget{kind, 0}.build()));
  return column({engine::ui::text("building block:", {.size = 18}), sized(std::nullopt, 8), wrap(std::move(blocks), 8, 8)},
                {.cross = CrossAxis::start});
}

ViewPtr background(ViewPtr content) {
  return stack({image("assets/images/cover.bmp",
                      {.fit = Fit::cover,
                       .tint = engine::Tint{.color = engine::colors::black, .opacity = 0.54f,
                                            .mode = engine::TintMode::darken}}),
                content},
               Alignment::topLeft(), true);
}

}  // namespace

DaySummary SummaryDialog::summary() const {
  const auto& record = screen_.global.state().gameContent;
  // Without a saved record a default GameContent takes its place, so the summary can still be
  // computed.
  return DaySummary::of(screen_.machine.state(), record ? *record : GameContent{});
}

void SummaryDialog::ok() {
  if (acted_) return;
  // Set before any event goes out, so a call that comes back here while the events are handled
  // returns at once.
  acted_ = true;
  // summary() runs once, before the first event is sent, so what the earlier events change in the
  // global state does not alter the day being settled.
  for (const GlobalEvent& event : summary().settlement()) screen_.global.add(event);
}

void SummaryDialog::quit() {
  if (acted_) return;
  acted_ = true;
  screen_.global.add(GlobalEvent::quit());
}

ViewPtr SummaryDialog::settledDay(const DaySummary& day) {
  const bool hasBlocks = !day.blockList.empty();
  // The day is captured by value because the parameter refers to a local of build(), which may be
  // gone when the builder runs for a new orientation or size.
  return byOrientation([this, day, hasBlocks](Orientation orientation, engine::Size room) -> ViewPtr {
    const bool portrait = orientation == Orientation::portrait;
    // Bold only standing up, where it is the smaller; lying down it is larger instead.
    auto title = engine::ui::text("Summary", {.size = portrait ? 16.f : 18.f, .bold = portrait});
    ViewPtr body;
    if (portrait) {
      std::vector<ViewPtr> lines;
      if (hasBlocks) {
        lines.push_back(blockList(day));
        lines.push_back(divider(engine::colors::grey, 1, 24));
      }
      lines.push_back(moneyLines(day, CrossAxis::start));
      body = scroll(scroll_, Axis::vertical, column(std::move(lines), {.cross = CrossAxis::stretch}));
    } else if (hasBlocks) {
      // Only the blocks scroll here; the money lines stay in view beside them. Both layouts use
      // the same scroll state, which lives in the dialog and so outlasts a rebuild.
      body = row({expanded(scroll(scroll_, Axis::vertical, blockList(day))), sized(24, 0),
                  moneyLines(day, CrossAxis::start)},
                 {.cross = CrossAxis::start, .fill = true});
    } else {
      body = center(moneyLines(day, CrossAxis::center));
    }
    // The expanded body takes the height left over by the title and the button, so a long list of
    // blocks scrolls instead of pushing OK out of the panel.
    auto panel = decorated(
        {.color = engine::Color::rgb(0x303030).withOpacity(0.9f), .radius = 16},
        padding(Insets::all(24), column({title, sized(std::nullopt, 16), expanded(body), sized(std::nullopt, 16),
                                         button(ButtonKind::raised, "OK", [this] { ok(); })},
                                        {.cross = CrossAxis::center, .fill = true})));
    // Keeps 16 px free on each side until the cap is reached: a portrait room 360 wide gives 328,
    // a landscape one 1280 wide gives 640.
    const float width = std::min(room.width - 32, portrait ? 420.f : 640.f);
    const float height = std::min(room.height - 32, 500.f);
    return center(sized(width, height, panel));
  });
}

ViewPtr SummaryDialog::gameOver(const DaySummary& day) {
  // The expense is added back to show the saving before it was taken: a saving of -1 with an
  // expense of 2 reads as 1.
  return center(column({line("money earnt: " + dollars(day.moneyEarnt)),
                        line("saving: " + dollars(day.saving + DaySummary::familyExpense)), line("family expense: $2"),
                        line("You don't have enough money to feed your money"), sized(std::nullopt, 12),
                        button(ButtonKind::raised, "Quit", [this] { quit(); })},
                       {.gap = lineGap}));
}

ViewPtr SummaryDialog::build() {
  const DaySummary day = summary();
  return barrier(background(day.familyFed() ? settledDay(day) : gameOver(day)));
}

}  // namespace orvanta
