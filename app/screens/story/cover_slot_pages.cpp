/*
 * Shows the save slots for two purposes, placing a new game and loading an old one, through one
 * shared list. Each build asks the repository for its status and puts either the cards or a notice
 * between the title and "Back"; a status change only asks for another build. A tap goes to the
 * callback the owning page gave the list, and both pages finish by adding an event to the machine.
 */
#include "screens/story/cover_slot_pages.h"

#include <algorithm>

#include "engine/ui/focus.h"
#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace orvanta {

using namespace engine::ui;

namespace {
constexpr float kMaxCardWidth = 500;
const Decoration kCardBorder{.borderColor = engine::colors::white, .borderWidth = 2, .radius = 12};
}  // namespace

// watch_ is set up from saves_ and its callback uses ui_, so both must stay declared before it.
CoverSlotList::CoverSlotList(Ui& ui, SaveRepo& saves, std::string title, SlotTapped tapped, std::function<void()> back)
    : ui_(ui),
      saves_(saves),
      title_(std::move(title)),
      tapped_(std::move(tapped)),
      back_(std::move(back)),
      watch_(saves_.onStatusChange([this] { ui_.markNeedsBuild(); })) {}

ViewPtr CoverSlotList::slotCard(int position, float width, float h) {
  // In a box 400 px high the three cards take 200 px, the title 40 and "Back" 50, which leaves 110
  // for the gaps.
  const float cardHeight = h / 6;
  std::optional<GameContent> game = saves_.getGame(position);
  ViewPtr content;
  if (!game) {
    content = center(fittedText("This is empty", {.size = 36, .align = engine::TextAlign::center}, 8));
  } else {
    // A name of any length stays on its line: it shrinks, and is cut at the card's edge
    // when even the smallest size does not fit.
    content = column(
        {
            sized(std::nullopt, cardHeight * 0.6f,
                  center(fittedText(game->name.value_or(""), {.size = 24, .align = engine::TextAlign::center}, 8))),
            sized(std::nullopt, cardHeight * 0.4f,
                  center(fittedText("Day " + std::to_string(game->day), {.size = 16, .align = engine::TextAlign::center}, 6))),
        },
        {.cross = CrossAxis::stretch});
  }
  auto card = decorated(kCardBorder, sized(std::min(kMaxCardWidth, width), cardHeight, padding(Insets::symmetric(12, 0), content)));
  // The closure holds its own copy of the game, so a tap reports what the card showed when it was
  // built.
  return tappable(card, [this, position, game] { tapped_(position, game); });
}

// Called only while the saves are not ready, so any status but unavailable reads as still opening.
// Its h / 2 equals the height of three cards.
ViewPtr CoverSlotList::notice(float width, float h) const {
  const auto& status = saves_.status();
  std::vector<ViewPtr> lines;
  if (status.availability == SaveRepo::Availability::unavailable) {
    lines = {text(unavailable, {.size = 24, .align = engine::TextAlign::center}),
             text(status.reason, {.size = 16, .align = engine::TextAlign::center}),
             text("Nothing in them has been changed.", {.size = 16, .align = engine::TextAlign::center})};
  } else {
    lines = {text(opening, {.size = 24, .align = engine::TextAlign::center})};
  }
  return sized(std::min(kMaxCardWidth, width), h / 2, center(column(std::move(lines), {.cross = CrossAxis::stretch, .gap = 8})));
}

ViewPtr CoverSlotList::build() {
  return coverBox([this](float width, float h) {
    std::vector<ViewPtr> items{
        sized(width, h / 10, center(fittedText(title_, {.size = 20, .align = engine::TextAlign::center}, 8)))};
    if (saves_.status().availability == SaveRepo::Availability::ready) {
      // Positions count from 0, and the same number goes to the repository and into the save
      // event.
      for (int position = 0; position < slotCount; ++position) items.push_back(slotCard(position, width, h));
    } else {
      items.push_back(notice(width, h));
    }
    items.push_back(sized(std::nullopt, h / 8, center(goesBack(button(ButtonKind::outlined, "Back", back_)))));
    return column(std::move(items), {.main = MainAxis::spaceEvenly, .fill = true});
  });
}

// list_ gets its copy from the member back_, since the parameter has already been moved from; this
// relies on back_ being declared before list_.
CoverSavePage::CoverSavePage(Ui& ui, GlobalMachine& machine, SaveRepo& saves, std::function<void()> back)
    : ui_(ui),
      machine_(machine),
      back_(std::move(back)),
      list_(ui, saves, "Select a save position",
            [this](int position, const std::optional<GameContent>& game) { chosen(position, game); }, back_) {}

// An empty slot is taken at once; one that holds a game is taken only after "Yes".
void CoverSavePage::chosen(int position, const std::optional<GameContent>& game) {
  if (!game) {
    machine_.add(GlobalEvent::setSavePosition(position));
    return;
  }
  dialog_ = ui_.showDialog([this, position] {
    return alertDialog({.content = "Do you want to cover this record?",
                        .actions = {
                            button(ButtonKind::text, "Yes",
                                   [this, position] {
                                     // The dialog closes before the event goes out, because the
                                     // stage that follows replaces the cover and this page with
                                     // it.
                                     dialog_->close();
                                     machine_.add(GlobalEvent::setSavePosition(position));
                                   }),
                            goesBack(button(ButtonKind::text, "No", [this] { dialog_->close(); })),
                        }});
  });
}

CoverLoadPage::CoverLoadPage(Ui& ui, GlobalMachine& machine, SaveRepo& saves, std::function<void()> back)
    : back_(std::move(back)),
      list_(ui, saves, "Select a game",
            [&machine](int, const std::optional<GameContent>& game) {
              // A tap on an empty slot does nothing, as there is no game to load.
              if (game) machine.add(GlobalEvent::loadGame(*game));
            },
            back_) {}

}  // namespace orvanta
