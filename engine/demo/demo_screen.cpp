/*
 * Turns state into a tree of views and input back into state. Buttons, the text field and the drop
 * target add events to the machine; it folds each into a copy of its state and emits that, and the
 * screen, which watches the machine, builds a fresh tree from the result. What has to outlive a
 * rebuild (the typed text, the scroll position, the fade, the hover flag) is held by the screen,
 * and the views are only handed it. The fade is null until the screen has been shown.
 */
#include "engine/demo/demo_screen.h"

#include <cmath>
#include <numbers>

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/drag.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace engine::demo {

using namespace engine::ui;

void DemoMachine::handle(const DemoEvent& event) {
  DemoState next = state();
  // Whatever is not a Greet is counted as a drop. That holds while DemoEvent has two alternatives;
  // a third would need its own branch here.
  if (auto* greet = std::get_if<Greet>(&event)) {
    next.greeting = greet->name.empty() ? "Hello, stranger" : "Hello, " + greet->name;
  } else {
    next.drops++;
  }
  // Emitting a state equal to the current one publishes nothing, so greeting the same name twice
  // causes one rebuild.
  emit(next);
}

namespace {

// A five-pointed star filling the width of its box.
std::vector<Point> star(float w) {
  // Each turn of the loop adds an outer corner at radius h and, 36 degrees further, an inner one
  // at h / 2.5. With w = 60 the radii are 30 and 12, and the first two points are (60, 30) and
  // about (39.7, 37.1).
  std::vector<Point> pts;
  float h = w / 2;
  const float pi = std::numbers::pi_v<float>;
  for (int i = 0; i < 5; ++i) {
    float step = float(i) * 2 * pi / 5;
    pts.push_back({h + h * std::cos(step), h + h * std::sin(step)});
    pts.push_back({h + (h / 2.5f) * std::cos(step + pi / 5), h + (h / 2.5f) * std::sin(step + pi / 5)});
  }
  return pts;
}

ViewPtr block(float opacity) {
  return ui::opacity(opacity, decorated({.color = DemoScreen::kBlockColor, .borderColor = colors::white, .borderWidth = 2, .radius = 8},
                                         sized(80, 80, center(text("Block", {.size = 16, .color = colors::black})))));
}

}  // namespace

DemoScreen::DemoScreen(DemoMachine& machine) : machine_(machine) { watch(machine_); }

void DemoScreen::shown() { fade_ = std::make_shared<Animation>(ui(), 1.f); }

ViewPtr DemoScreen::form() {
  // Reads the field when it fires, not when the form is built, so Return and the Greet button both
  // send what is typed at that moment.
  auto greet = [this] { machine_.add(Greet{name_->text()}); };
  const std::string& greeting = machine_.state().greeting;
  return column(
      {
          textField(name_, {.width = 260, .style = {.size = 18}, .hint = "Your name",
                            .onSubmitted = [greet](const std::string&) { greet(); }}),
          row({button(ButtonKind::raised, "Greet", greet), button(ButtonKind::outlined, "Ask", [this] { askToLeave(); }),
               button(ButtonKind::text, "Later", nullptr)},
              {.gap = 8}),
          text(greeting.empty() ? "Nobody greeted yet" : greeting, {.size = 18}),
          text("Drag the block onto the tower. Tap Fade to watch the star go.", {.size = 14, .color = colors::grey}),
      },
      {.cross = CrossAxis::start, .gap = 14});
}

ViewPtr DemoScreen::playground() {
  // Hovering is not part of the machine's state, so entering and leaving ask for the rebuild
  // themselves. A drop needs no such call: the count always changes, and publishing it rebuilds
  // the screen.
  auto target = dropTarget(
      {.onEnter = [this](const DragInfo&) { hovering_ = true; markNeedsBuild(); },
       .onLeave = [this](const DragInfo&) { hovering_ = false; markNeedsBuild(); },
       .onDrop = [this](const DragInfo&) { hovering_ = false; machine_.add(Dropped{}); }},
      decorated({.color = hovering_ ? Color::rgb(0x2E7D32) : Color::rgb(0x37474F),
                 .borderColor = colors::green, .borderWidth = hovering_ ? 4.f : 2.f, .radius = 12},
                sized(160, 120, center(text("Drops: " + std::to_string(machine_.state().drops), {.size = 18})))));
  auto source = dragSource({.data = 1, .feedback = [] { return block(0.5f); }}, block(1));
  std::vector<ViewPtr> chips;
  for (int i = 1; i <= 12; ++i) {
    chips.push_back(decorated({.color = Color::rgb(0x455A64), .radius = 14},
                              padding(Insets::symmetric(14, 6), text("Chip " + std::to_string(i), {.size = 14}))));
  }
  auto starView = sized(60, 60, painted([](Canvas& c, Size s) { c.fillPath(star(s.width), kStarColor); }));
  // Fade decides by the animation's target, not its current value, so a second tap halfway through
  // turns the star around instead of repeating the same fade.
  return column(
      {
          row({source, target}, {.gap = 32}),
          row({fade(fade_, starView),
               button(ButtonKind::tonal, "Fade", [this] { fade_->animateTo(fade_->target() > 0.5f ? 0.f : 1.f, milliseconds(1000)); })},
              {.gap = 16}),
          sized(std::nullopt, 40, scroll(chips_, Axis::horizontal, row(std::move(chips), {.gap = 8}))),
      },
      {.cross = CrossAxis::start, .gap = 20});
}

ViewPtr DemoScreen::build() {
  ++builds_;
  auto body = byOrientation([this](Orientation o, Size) {
    if (o == Orientation::portrait) return column({form(), playground()}, {.cross = CrossAxis::stretch, .gap = 32});
    return row({expanded(form()), expanded(playground())}, {.cross = CrossAxis::start, .gap = 32});
  });
  return decorated({.color = kBackground},
                   padding(Insets::all(24), column({text("Orvanta", {.family = "Destroy", .size = 48}), expanded(body)},
                                                   {.cross = CrossAxis::stretch, .gap = 16})));
}

void DemoScreen::askToLeave() {
  // The handle is kept in a member because the buttons' callbacks run after this method has
  // returned and close the dialog through it.
  dialog_ = ui().showDialog([this] {
    return alertDialog({.title = "Leave?",
                        .content = "Leave the demo?",
                        .actions = {button(ButtonKind::text, "No", [this] { dialog_->close(); }),
                                    button(ButtonKind::text, "Yes", [this] {
                                      dialog_->close();
                                      ui().showMessage("Left");
                                    })}});
  });
}

}  // namespace engine::demo
