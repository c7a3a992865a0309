// The page of a stage whose screen is not in the game yet: its name, large, over a
// picture of the place where there is one, so the stage is recognisable while playing.
#pragma once

#include <string>

#include "engine/ui/screen.h"

namespace orvanta {

class PlaceholderPage final : public engine::ui::Screen {
 public:
  // `background` is an image asset, or empty for the plain theme surface.
  PlaceholderPage(std::string title, std::string background);
  engine::ui::ViewPtr build() override;

 private:
  std::string title_;
  std::string background_;
};

}  // namespace orvanta
