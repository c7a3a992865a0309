// Buttons: text, raised, outlined and tonal. They show hover and press feedback, look
// dimmed when disabled (no handler), and fire when a press is released inside them.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/view.h"

namespace engine::ui {

enum class ButtonKind { text, raised, outlined, tonal };

struct ButtonStyle {
  Color color = colors::white;       // text and outline
  Color fill = Color::rgb(0x5D4037); // raised and tonal backgrounds
  float fontSize = 16;
  std::string family{};
  float radius = 8;
  Insets padding = Insets::symmetric(16, 8);
};

ViewPtr button(ButtonKind kind, std::string label, std::function<void()> onPressed, ButtonStyle style = {});
// A button around any view: an icon, a picture.
ViewPtr button(ButtonKind kind, ViewPtr child, std::function<void()> onPressed, ButtonStyle style = {});
// Any view that reacts to a tap, without a button's looks. The keyboard's focus visits it
// like a button.
ViewPtr tappable(ViewPtr child, std::function<void()> onTap);
// A surface a tap anywhere on lands on, that the keyboard's focus passes by: a veil
// lifted by a tap, or a panel on it that keeps its taps from the veil.
ViewPtr backdrop(ViewPtr child, std::function<void()> onTap);

}  // namespace engine::ui
