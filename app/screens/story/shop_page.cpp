/*
 * Draws the shop from the game record and turns presses into events for the global machine.
 * build() picks a portrait or landscape layout, and both make their cards through card(), whose
 * tap sets selected_. The purchase button puts that selection to purchasable() at the moment of
 * the press. The page never changes the record itself: it watches the machine and is built again
 * when the state changes.
 */
#include "screens/story/shop_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "screens/story/shop_offer.h"

namespace orvanta {

using namespace engine::ui;

namespace {

constexpr float kButtonWidth = 160;
constexpr float kListMaxHeight = 500;
constexpr float kGridPicture = 72;
constexpr float kListPicture = 64;
constexpr float kListNameWidth = 72;

// Gives only a height and leaves the width open, for vertical spacing in the columns.
ViewPtr gap(float height) { return sized(std::nullopt, height); }

ViewPtr title() { return text("Shop", {.family = "Destroy", .size = 36}); }

// Nearest smoothing keeps the pixels of the picture hard-edged when it is scaled to the square.
ViewPtr goodsPicture(const Goods& goods, float side) {
  return image("assets/images/" + goods.image + ".png", {.width = side, .height = side, .smoothing = engine::Smoothing::nearest});
}

}  // namespace

ShopPage::ShopPage(GlobalMachine& machine) : machine_(machine) { watch(machine_); }

ViewPtr ShopPage::build() {
  // The shop exists only during a game; without a record there is nothing to sell.
  std::vector<ViewPtr> layers{decorated({.color = engine::colors::black})};
  if (const auto& record = machine_.state().gameContent) {
    // The layout callback owns a copy of the record, because it may run after build() has returned
    // and the reference taken above has ended.
    layers.push_back(byOrientation([this, record = *record](Orientation orientation, engine::Size room) {
      return orientation == Orientation::portrait ? portrait(record, room) : landscape(record, room);
    }));
  }
  return stack(std::move(layers), Alignment::topLeft(), true);
}

ViewPtr ShopPage::portrait(const GameContent& record, engine::Size room) {
  std::vector<ViewPtr> cards;
  for (const Goods& goods : offeredGoods(record)) cards.push_back(gridCard(goods));
  // A window narrower than one card still shows the goods, one per row.
  const int columns = std::max(1, static_cast<int>(room.width / gridCellWidth));
  // The text comes from the whole catalogue and not from the offer, so the selection keeps its
  // description after it has been bought and its card is gone.
  const std::string description = selected_ ? goodsOf(*selected_).description : "";
  return column(
      {
          gap(18),
          title(),
          gap(12),
          text(savingsText(record.money), {.size = 24}),
          gap(24),
          padding(Insets::symmetric(12, 0), text(description, {.size = 16, .align = engine::TextAlign::center})),
          expanded(padding(Insets::all(12), scroll(gridScroll_, Axis::vertical, grid(columns, std::move(cards), 12)))),
          purchaseButton(),
          gap(12),
          quitButton(),
          gap(18),
      },
      {.cross = CrossAxis::center, .fill = true});
}

// Each list card carries its own description, so unlike the portrait layout this one has no
// separate line for the selected goods.
ViewPtr ShopPage::landscape(const GameContent& record, engine::Size room) {
  std::vector<ViewPtr> cards;
  for (const Goods& goods : offeredGoods(record)) cards.push_back(listCard(goods));
  auto controls = padding(Insets::all(24), column({
                                                      title(),
                                                      gap(24),
                                                      text(savingsText(record.money), {.size = 24}),
                                                      gap(24),
                                                      purchaseButton(),
                                                      gap(12),
                                                      quitButton(),
                                                  }));
  // The list takes two thirds of the width, leaving the rest to the controls: 600 and 300 in a
  // room 900 wide. Its height is the room's, but at most 500.
  auto list = sized(room.width * 2 / 3, std::min(kListMaxHeight, room.height),
                    scroll(listScroll_, Axis::vertical, column(std::move(cards), {.cross = CrossAxis::stretch, .gap = 12})));
  return row({expanded(center(controls)), center(list)}, {.fill = true});
}

ViewPtr ShopPage::gridCard(const Goods& goods) {
  return card(goods, column({goodsPicture(goods, kGridPicture), text(goods.name, {.size = 16}),
                             text(priceText(goods.price), {.size = 16})},
                            {.gap = 4}));
}

ViewPtr ShopPage::listCard(const Goods& goods) {
  return card(goods, row({
                         goodsPicture(goods, kListPicture),
                         // The names share one width, so the descriptions line up.
                         padding(Insets::symmetric(12, 0),
                                 sized(kListNameWidth, std::nullopt,
                                       column({text(goods.name, {.size = 18}), text(priceText(goods.price), {.size = 16})},
                                              {.cross = CrossAxis::start, .gap = 4}))),
                         sized(24, std::nullopt),
                         expanded(text(goods.description, {.size = 16})),
                     }));
}

ViewPtr ShopPage::card(const Goods& goods, ViewPtr content) {
  // With nothing selected the optional is empty and equals no kind, so no card is highlighted.
  const bool chosen = selected_ == goods.type;
  // The tap action keeps this copy of the kind and not `goods`, which refers to an element of a
  // list that lives only while the cards are being made.
  const allGoods type = goods.type;
  auto box = decorated({.borderColor = chosen ? engine::colors::white : engine::colors::white.withOpacity(0.3f),
                        .borderWidth = 2,
                        .radius = 12},
                       padding(Insets::all(12), content));
  return tappable(box, [this, type] {
    selected_ = type;
    markNeedsBuild();
  });
}

ViewPtr ShopPage::purchaseButton() {
  // Always enabled: a press that cannot buy simply does nothing.
  return sized(kButtonWidth, std::nullopt, button(ButtonKind::raised, "Purchase", [this] {
                 // Read at the press and not captured at build time, so the check uses the current
                 // savings and ownership.
                 const auto& state = machine_.state().gameContent;
                 if (!state) return;
                 // The selection stays after a purchase; once the record shows the goods as owned,
                 // purchasable() returns nothing and further presses send no event.
                 if (auto goods = purchasable(selected_, *state)) machine_.add(GlobalEvent::purchase(*goods));
               }));
}

ViewPtr ShopPage::quitButton() {
  return sized(kButtonWidth, std::nullopt,
               button(ButtonKind::tonal, "Quit", [this] { machine_.add(GlobalEvent::changeStage(GameStage::tower)); }));
}

}  // namespace orvanta
