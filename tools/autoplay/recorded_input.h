// One thing the player's hands did, and the frame it happened in.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/input.h"
#include "engine/render/geometry.h"

namespace orvanta::autoplay {

enum class InputKind { keyDown, keyUp, pointerDown, pointerMove, pointerUp, text };

struct RecordedInput {
  std::uint64_t frame = 0;
  InputKind kind = InputKind::keyDown;
  engine::Key key = 0;     // keys
  engine::Point at{};      // pointer
  std::string text{};      // typing

};

}  // namespace orvanta::autoplay
