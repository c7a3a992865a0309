/*
 * Builds the bag panel from the machine's state and itself remembers only which slot is selected.
 * A press on a slot changes the selection and asks for a rebuild; dropping sends an event to the
 * machine and, for a block, also tells the game to put it on the field. The selection is a slot
 * number, not an item, so each use looks the item up again and copes with an empty slot.
 */
#include "screens/field/bag_dialog.h"

#include <algorithm>
#include <cmath>

#include "core/text_form.h"
#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/focus.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "screens/field/item_widget.h"

namespace orvanta {

using namespace engine::ui;

namespace {

constexpr float panelInset = 16;
constexpr float panelPadding = 16;
constexpr float maxPanelWidth = 400;

// Cuts toward zero, not to the nearest: 12.9 is written 12.
std::string whole(double value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

// The close button's cross, drawn rather than taken from a font.
ViewPtr crossIcon() {
  return sized(24, 24, painted([](engine::Canvas& canvas, engine::Size s) {
                 canvas.drawLine({5, 5}, {s.width - 5, s.height - 5}, 2.5f, engine::colors::white);
                 canvas.drawLine({s.width - 5, 5}, {5, s.height - 5}, 2.5f, engine::colors::white);
               }));
}

}  // namespace

std::string bagWeightText(double weight, double maxWeight) {
  return "Weight: " + whole(weight) + "/" + whole(maxWeight);
}

std::string itemWeightText(const PickableItem& item) {
  if (const auto* block = item.asBuilding()) return std::to_string(block->weight);
  return text::of(item.weight());
}

void BagDialog::select(int slot) {
  selectedIndex_ = slot;
  // build() reads the selection, so the highlight and the footer change only on a rebuild.
  screen_.ui.markNeedsBuild();
}

void BagDialog::drop() {
  if (!selectedIndex_) return;
  const PickableItem* item = screen_.machine.state().items.find(*selectedIndex_);
  if (!item) return;
  // Copied because the pointer leads into the machine's state, which the drop event may change
  // before the block is looked at.
  const PickableItem dropped = *item;
  screen_.machine.add(GameEvent::drop(*selectedIndex_));
  if (const auto* block = dropped.asBuilding()) screen_.game.dropBuildingBlock(block->blockIndex);
}

void BagDialog::close() {
  screen_.game.removeOverlay("Bag");
  screen_.game.resume();
}

ViewPtr BagDialog::build() {
  return barrier(byOrientation([this](Orientation, engine::Size room) -> ViewPtr {
    const GameState& player = screen_.machine.state();
    const float panelWidth = std::min(maxPanelWidth, room.width - 2 * panelInset);
    // Never below zero, even in a room narrower than the insets and padding (64 in all).
    const float inner = std::max(0.f, panelWidth - 2 * panelPadding);
    // In a room of 360 x 400 the panel is 328 and inner 296, but 0.6 of the height gives 240, so
    // slots are 40 wide. With 5 rows to 6 columns the grid takes at most half the room's height.
    const float w = std::min(inner, room.height * 6 / 10);
    const float side = w / columns;

    auto header = row({engine::ui::text(bagWeightText(player.weight, player.maxWeight), {.size = 18}),
                       goesBack(button(ButtonKind::text, crossIcon(), [this] { close(); }, {.padding = Insets::all(4)}))},
                      {.main = MainAxis::spaceBetween, .fill = true});

    std::vector<ViewPtr> slots;
    for (int slot = 0; slot < rows * columns; ++slot) {
      // Each lambda copies its slot number, as the loop's variable is gone by the time of a press.
      // With nothing selected the comparison is false for every slot.
      slots.push_back(ItemWidget{side, player.items.find(slot), selectedIndex_ == slot, [this, slot] { select(slot); }}
                          .build());
    }
    auto grid = sized(side * columns, side * rows, engine::ui::grid(columns, std::move(slots)));

    const PickableItem* selected = selectedIndex_ ? player.items.find(*selectedIndex_) : nullptr;
    auto description = decorated(
        {.borderColor = engine::Color::rgb(0xBDBDBD), .borderWidth = 1, .radius = 12},
        padding(Insets::all(8), engine::ui::text(selected ? selected->description() : "Select an item", {.size = 14})));
    auto weight = engine::ui::text("item weight: " + (selected ? itemWeightText(*selected) : "--"), {.size = 14});
    auto footer = row({expanded(column({description, sized(std::nullopt, 8), weight}, {.cross = CrossAxis::stretch})),
                       sized(12, 0), button(ButtonKind::tonal, "Drop", [this] { drop(); })},
                      {.cross = CrossAxis::center, .fill = true});

    auto panel = decorated({.color = engine::colors::black, .radius = 12},
                           padding(Insets::all(panelPadding),
                                   column({header, sized(std::nullopt, 8), grid, sized(std::nullopt, 12), footer},
                                          {.cross = CrossAxis::center})));
    return center(sized(panelWidth, std::nullopt, panel));
  }));
}

}  // namespace orvanta
