// The view toolkit's root: shows one screen, the dialogs above it and the transient
// message at the bottom; routes pointer, wheel, key and text input to the views; keeps
// the focused text field and the running drag. It is the loop's scene.
//
// Pointer presses: the deepest view that takes taps gets the press. When the pointer
// moves past a small slop the nearest drag source or scroll view of the matching axis
// takes over and the tap is cancelled (press.h). Dialogs belong to the screen that
// opened them: showing another screen closes them. Keys go to the focused text field,
// then to the keyboard focus among the buttons of the top layer (focus.h), then down the
// view tree, the open dialog before the screen (keys.h), and what no view takes to the
// loop's unhandled stage. While a dialog is up, Esc is the dialog's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/loop.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/drag.h"
#include "engine/ui/focus.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_field.h"

namespace engine::ui {

class ScrollView;

class Ui final : public Scene {
 public:
  explicit Ui(Loop& loop);
  ~Ui() override;

  Loop& loop() { return loop_; }
  TimePoint now() const { return loop_.now(); }

  // Replaces the current screen; the old one is hidden, and destroyed at the next build.
  void show(std::unique_ptr<Screen> screen);
  // Destroys `leaving` at the next build rather than now: what lets go of a screen or a
  // page is often a handler still running inside it.
  template <class T>
  void destroyLater(std::unique_ptr<T> leaving) {
    if (leaving) leaving_.push_back(std::shared_ptr<T>(std::move(leaving)));
  }
  Screen* screen() { return screen_.get(); }
  void markNeedsBuild();
  void requestFrame() { loop_.requestFrame(); }
  void keepFramesUntil(TimePoint t);

  DialogHandle showDialog(std::function<ViewPtr()> build, DialogOptions options = {});
  std::size_t dialogCount() const { return dialogs_.size(); }
  // The message at the bottom; replaces one already shown.
  void showMessage(std::string message, Duration duration = milliseconds(4000));
  const std::string* currentMessage() const { return message_ ? &message_->text : nullptr; }

  void focus(const std::shared_ptr<TextFieldState>& field);
  void unfocus();
  bool dragging() const { return drag_.has_value(); }

  // Scene
  void input(const InputEvent& event) override;
  void build() override;
  void paint(Canvas& canvas, Size logicalSize) override;

  // Every view on screen, the top layer first, each depth first: what tests search.
  void visit(const std::function<void(const View&)>& fn) const;

 private:
  friend class Dialog;
  friend class Screen;
  struct Press {
    Point down{};
    Point last{};
    HitPath path{};
    ViewPtr tap{};
    ScrollView* scroll = nullptr;
    ViewPtr scrollHold{};
  };
  struct Drag {
    DragSourceOptions source;
    ViewPtr feedback;
    Point grab;  // pointer minus the feedback's top-left
    Point pointer;
    std::optional<std::vector<int>> targetRoute;
    std::string targetId;
    DropTargetOptions target;
    Rect targetRect;
  };
  struct Message {
    std::string text;
    Timer timer;
  };

  HitPath hitTest(Point p);
  void pointer(const PointerEvent& e);
  void updateHover(Point p);
  void dragMove(Point p);
  void key(const KeyEvent& e);
  // Down the layers and their views (keys.h), then to the unhandled stage.
  void routeDown(const ControlEvent& e);
  DragInfo dragInfoFor(const Drag& d) const;
  void closeDialog(Dialog* dialog);
  // Lets go of everything the screen going away may still be reached through.
  void dropInteraction();
  void restartCaret();

  Loop& loop_;
  std::unique_ptr<Screen> screen_;
  std::vector<std::shared_ptr<void>> leaving_;
  ViewPtr root_;
  std::vector<DialogHandle> dialogs_;
  std::optional<Message> message_;
  ViewPtr messageView_;
  bool needsBuild_ = true;
  bool rehover_ = false;
  std::optional<Press> press_;
  std::optional<Drag> drag_;
  std::weak_ptr<TextFieldState> focused_;
  std::unique_ptr<class KeyFocus> keyFocus_;
  Timer caretBlink_;
  std::weak_ptr<View> hovered_;
  Point lastPointer_{-1, -1};
  TimePoint framesUntil_{};
  Size size_;
};

}  // namespace engine::ui
