// The construction screen's two square buttons: brown, corners of radius 8, one holding
// a turn-left arrow (rotate the blocks), the other a door with an arrow leaving it (end
// the day). Each is named by its `name` for tests and assistive tools; no text shows.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/view.h"

namespace orvanta {

enum class TowerIcon { rotateLeft, exit };

// `onPressed` empty gives the look of the button without its action (the tutorial's copy).
engine::ui::ViewPtr towerButton(TowerIcon icon, std::string name, std::function<void()> onPressed);

inline constexpr const char* rotateButtonName = "Rotate";
inline constexpr const char* exitButtonName = "Exit";

}  // namespace orvanta
