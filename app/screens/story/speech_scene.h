// A line of a story dialogue: the speaker's portrait at the bottom of the window, the
// speech box above it, over a picture of the place. The whole window is one tap target.
// The introduction and the rich man's office are both told this way.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/view.h"

namespace orvanta {

struct SpeechLine {
  std::string background;  // image asset, drawn to cover the window
  std::string text;
  // The speaker's picture, made for the room the window gives.
  std::function<engine::ui::ViewPtr(engine::Size room)> portrait;
  bool portraitRight = false;
};

engine::ui::ViewPtr speechScene(SpeechLine line, std::function<void()> onTap);

}  // namespace orvanta
