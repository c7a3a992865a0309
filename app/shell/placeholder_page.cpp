#include "shell/placeholder_page.h"

#include <utility>

#include "shell/theme.h"
#include "engine/ui/boxes.h"
#include "engine/ui/layout.h"

namespace orvanta {

namespace ui = engine::ui;

PlaceholderPage::PlaceholderPage(std::string title, std::string background)
    : title_(std::move(title)), background_(std::move(background)) {}

ui::ViewPtr PlaceholderPage::build() {
  const Theme& theme = appTheme();
  std::vector<ui::ViewPtr> layers;
  // Zero offsets on all four sides stretch a layer over the whole stack.
  const ui::Placement fill{.left = 0, .top = 0, .right = 0, .bottom = 0};
  layers.push_back(ui::positioned(fill, ui::decorated({.color = theme.surface})));
  // The surface colour is laid down even when there is a picture, so an empty name simply leaves
  // it showing.
  if (!background_.empty()) layers.push_back(ui::positioned(fill, ui::image(background_, {.fit = ui::Fit::cover})));
  // A dark band behind the words keeps them readable over any picture.
  auto words = ui::column({
      ui::fittedText(title_, {.family = "Destroy", .size = 96, .color = theme.onSurface, .align = engine::TextAlign::center}, 32),
      ui::text("This part of the game is still being built.",
               {.size = 20, .color = theme.primary, .align = engine::TextAlign::center}),
  }, {.gap = 12});
  layers.push_back(ui::center(ui::decorated({.color = {0, 0, 0, 170}, .radius = 12},
                                            ui::padding(ui::Insets::symmetric(48, 28), words))));
  return ui::stack(std::move(layers), engine::ui::Alignment::center(), true);
}

}  // namespace orvanta
