// A small screen made with the toolkit, to show and test what it can do: a name field,
// a dialog, a drag onto a target, a fading star, a scrolling row, and a layout that
// turns with the window. Its state lives in a machine the screen watches.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/state/state_machine.h"
#include "engine/ui/animation.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/scroll.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_field.h"

namespace engine::demo {

struct DemoState {
  std::string greeting;
  int drops = 0;
  friend bool operator==(const DemoState&, const DemoState&) = default;
};

struct Greet {
  std::string name;
};
struct Dropped {};
using DemoEvent = std::variant<Greet, Dropped>;

class DemoMachine final : public StateMachine<DemoState, DemoEvent> {
 public:
  DemoMachine() : StateMachine(DemoState{}) {}

 protected:
  void handle(const DemoEvent& event) override;
};

class DemoScreen final : public ui::Screen {
 public:
  explicit DemoScreen(DemoMachine& machine);
  void shown() override;
  ui::ViewPtr build() override;

  int builds() const { return builds_; }
  const ui::Animation* fadeAnimation() const { return fade_.get(); }

  static constexpr Color kBlockColor = Color::rgb(0xFF9800);
  static constexpr Color kStarColor = Color::rgb(0xFFEB3B);
  static constexpr Color kBackground = Color::rgb(0x263238);

 private:
  ui::ViewPtr form();
  ui::ViewPtr playground();
  void askToLeave();

  DemoMachine& machine_;
  std::shared_ptr<ui::TextFieldState> name_ = std::make_shared<ui::TextFieldState>();
  std::shared_ptr<ui::ScrollState> chips_ = std::make_shared<ui::ScrollState>();
  std::shared_ptr<ui::Animation> fade_;
  ui::DialogHandle dialog_;
  bool hovering_ = false;
  int builds_ = 0;
};

}  // namespace engine::demo
