// ShopPage: the shop between the field and the tower. It shows the savings and the goods
// the player does not own yet, keeps the one he taps as the selection (by kind, across
// purchases and resizes), buys it with "Purchase" when the savings cover its price, and
// leaves for the tower with "Quit". Portrait (width at most the height) stacks
// everything in one column with the goods in a grid; landscape puts the buttons on the
// left and the goods in a list on the right. Redrawn from the record on every new
// global state.
#pragma once

#include <memory>
#include <optional>

#include "core/global_machine.h"
#include "core/goods.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll.h"

namespace orvanta {

class ShopPage final : public engine::ui::Screen {
 public:
  // Cards in the portrait grid are this wide or more: the grid has width / 150 columns.
  static constexpr float gridCellWidth = 150;

  // `machine` must outlive the screen.
  explicit ShopPage(GlobalMachine& machine);

  engine::ui::ViewPtr build() override;

  std::optional<allGoods> selected() const { return selected_; }

 private:
  engine::ui::ViewPtr portrait(const GameContent& record, engine::Size room);
  engine::ui::ViewPtr landscape(const GameContent& record, engine::Size room);
  engine::ui::ViewPtr gridCard(const Goods& goods);
  engine::ui::ViewPtr listCard(const Goods& goods);
  engine::ui::ViewPtr card(const Goods& goods, engine::ui::ViewPtr content);
  engine::ui::ViewPtr purchaseButton();
  engine::ui::ViewPtr quitButton();

  GlobalMachine& machine_;
  std::optional<allGoods> selected_;
  std::shared_ptr<engine::ui::ScrollState> gridScroll_ = std::make_shared<engine::ui::ScrollState>();
  std::shared_ptr<engine::ui::ScrollState> listScroll_ = std::make_shared<engine::ui::ScrollState>();
};

}  // namespace orvanta
