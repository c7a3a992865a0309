/*
 * Connects the loop with what is on screen: build() makes views from the screen and the open
 * dialogs, paint() lays them out and draws them, and input() carries events back to them. Handlers
 * may replace the screen or close a dialog in the middle of an event, so changes ask for a build
 * later, and the code holds its own references to the views and dialogs it is working on. Pointer
 * input goes to the top dialog alone while one is open. Keys go to a focused text field first,
 * then to the keyboard focus, then to the views' own handlers.
 */
#include "engine/ui/ui.h"

#include <SDL.h>


#include "engine/ui/boxes.h"
#include "key_focus.h"
#include "press.h"
#include "engine/ui/keys.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll.h"

namespace engine::ui {

Ui::Ui(Loop& loop) : loop_(loop), keyFocus_(std::make_unique<KeyFocus>()) { loop_.setScene(this); }

Ui::~Ui() {
  // The callbacks of both timers capture this Ui, so neither may fire once it is gone.
  if (message_) message_->timer.cancel();
  caretBlink_.cancel();
  // Callers may hold dialog handles for longer than the Ui lives; these must not point back to it.
  for (auto& d : dialogs_) d->ui_ = nullptr;
  if (screen_) screen_->hidden();
  loop_.setScene(nullptr);
}

void Ui::show(std::unique_ptr<Screen> screen) {
  if (screen_) {
    screen_->takeDown();
    // The old screen may be the one whose button got us here: let it finish first.
    destroyLater(std::move(screen_));
  }
  dropInteraction();
  screen_ = std::move(screen);
  if (screen_) {
    // Set before shown(), so that the screen can already use the Ui there.
    screen_->ui_ = this;
    screen_->shown();
  }
  markNeedsBuild();
}

void Ui::dropInteraction() {
  // A held press or drag keeps the old screen's views and their handlers, and so does
  // the tree on screen until the next build: a key or a press later in this turn must
  // not reach a screen already taken down.
  press_.reset();
  drag_.reset();
  root_.reset();
  markNeedsBuild();
  unfocus();
  // Their builders point into the old screen.
  for (auto& d : dialogs_) {
    // Handles kept elsewhere learn that the dialog is over. onDismissed is not called, since the
    // user did not dismiss it.
    d->open_ = false;
    d->ui_ = nullptr;
  }
  dialogs_.clear();
}

void Ui::markNeedsBuild() {
  needsBuild_ = true;
  loop_.requestFrame();
}

void Ui::keepFramesUntil(TimePoint t) {
  // The later end wins: after a request for 300 ms, one for 100 ms does not cut the frames short.
  framesUntil_ = std::max(framesUntil_, t);
  loop_.requestFrame();
}

DialogHandle Ui::showDialog(std::function<ViewPtr()> build, DialogOptions options) {
  auto d = std::make_shared<Dialog>();
  // Only stored here. The dialog has no views until the next build(), so code that reads view_ or
  // content_ must expect null.
  d->build_ = std::move(build);
  d->options_ = std::move(options);
  d->ui_ = this;
  dialogs_.push_back(d);
  // A press still held is forgotten, so its release does not reach the view beneath the dialog.
  press_.reset();
  // A dialog takes the keyboard: the text field under it keeps its text, not the typing.
  unfocus();
  markNeedsBuild();
  return d;
}

void Ui::closeDialog(Dialog* dialog) {
  // Matched by address, so a dialog below the top one can close as well. This drops the list's
  // reference while `dialog` is still used, so the caller needs a handle of its own until this
  // returns.
  std::erase_if(dialogs_, [dialog](const DialogHandle& d) { return d.get() == dialog; });
  dialog->ui_ = nullptr;
  markNeedsBuild();
}

void Ui::showMessage(std::string message, Duration duration) {
  // Otherwise the earlier message's timer would take the new message down too soon.
  if (message_) message_->timer.cancel();
  // Made before `message` is moved from below. The message is not part of the built tree, so
  // showing or removing it takes a frame but no rebuild.
  messageView_ = decorated({.color = Color{0x32, 0x32, 0x32, 235}, .radius = 6},
                           padding(Insets::symmetric(16, 14), text(message, {.size = 16, .color = colors::white})));
  Timer timer = loop_.timers().after(duration, [this] {
    message_.reset();
    messageView_.reset();
    loop_.requestFrame();
  });
  message_ = Message{std::move(message), timer};
  loop_.requestFrame();
}

void Ui::focus(const std::shared_ptr<TextFieldState>& field) {
  auto current = focused_.lock();
  // Also covers null for null, so pressing beside the text fields when none has the focus costs no
  // rebuild.
  if (current == field) return;
  if (current) current->focused_ = false;
  focused_ = field;
  if (field) {
    field->focused_ = true;
    SDL_StartTextInput();
    restartCaret();
  } else {
    caretBlink_.cancel();
    SDL_StopTextInput();
  }
  markNeedsBuild();
}

void Ui::restartCaret() {
  auto field = focused_.lock();
  if (!field) return;
  // Starts a new blink with the caret showing. As this follows each edit, the caret stays visible
  // during steady typing and blinks only after a pause of 530 ms.
  field->caretOn_ = true;
  caretBlink_.cancel();
  caretBlink_ = loop_.timers().every(milliseconds(530), [this](std::int64_t) {
    if (auto f = focused_.lock()) {
      f->caretOn_ = !f->caretOn_;
      loop_.requestFrame();
    }
  });
}

void Ui::unfocus() {
  if (!focused_.expired()) focus(nullptr);
}

void Ui::build() {
  // Before the early return, so that it happens even on a turn with nothing to build.
  leaving_.clear();
  if (!needsBuild_) return;
  // Cleared before the builders run, so that a rebuild requested by one of them is not lost.
  needsBuild_ = false;
  root_ = screen_ ? screen_->build() : nullptr;
  for (auto& d : dialogs_) {
    d->content_ = d->build_ ? d->build_() : empty();
    // The two are kept apart because view_ covers the whole screen, while content_ is the panel by
    // which pointer() tells a press inside from one outside.
    d->view_ = center(padding(Insets::all(24), d->content_));
  }
  rehover_ = true;  // the new views learn about the pointer once they are laid out
}

// Layers are painted from the bottom up: screen, dialogs each over its own barrier, focus ring,
// message, and the dragged picture on top. Focus is collected after the dialogs and before the
// ring, as the ring is drawn around a view found in this very frame.
void Ui::paint(Canvas& canvas, Size logicalSize) {
  size_ = logicalSize;
  LayoutContext ctx{canvas.fonts(), canvas.images()};
  Constraints screen = Constraints::tight(size_);
  if (root_) {
    root_->layout(screen, ctx);
    root_->setOffset({});
    root_->paintAt(canvas);
  }
  for (auto& d : dialogs_) {
    // Opened since the last build, so there is nothing to draw yet.
    if (!d->view_) continue;
    canvas.fillRect({0, 0, size_.width, size_.height}, d->options_.barrier);
    d->view_->layout(screen, ctx);
    d->view_->paintAt(canvas);
  }
  // Only the top layer offers its buttons, so with a dialog open the keyboard cannot reach those
  // beneath it.
  bool arrived = !dialogs_.empty() ? keyFocus_->collect(dialogs_.back()->view_.get(), dialogs_.back().get(), true)
                                   : keyFocus_->collect(root_.get(), screen_.get(), false);
  // A page that opens on the keyboard with its text field first is typed into at once.
  if (arrived) {
    if (auto* field = dynamic_cast<TextFieldView*>(keyFocus_->current().get())) focus(field->state());
  }
  keyFocus_->paintRing(canvas);
  if (messageView_) {
    // 16 free on either side and 640 at most: a window 400 wide gives 368, one 1000 wide gives
    // 640. Below a width of 32 the limit stops at zero instead of going negative.
    float maxWidth = std::min(size_.width - 32, 640.f);
    Size s = messageView_->layout({0, std::max(0.f, maxWidth), 0, size_.height}, ctx);
    messageView_->setOffset({(size_.width - s.width) / 2, size_.height - s.height - 24});
    messageView_->paintAt(canvas);
  }
  if (drag_ && drag_->feedback) {
    drag_->feedback->layout(Constraints::loose(size_), ctx);
    // `grab` is where in the source the pointer took hold: taken 10 from the left edge, the
    // picture is drawn 10 to the left of the pointer.
    drag_->feedback->setOffset(drag_->pointer - drag_->grab);
    drag_->feedback->paintAt(canvas);
  }
  // Must wait for the layout above, as the hit test needs the new views in place. A held press or
  // drag keeps the hover from changing.
  if (rehover_ && lastPointer_.x >= 0 && !press_ && !drag_) updateHover(lastPointer_);
  rehover_ = false;
  // Each frame asks for the next until the latest requested end has passed.
  if (loop_.now() < framesUntil_) loop_.requestFrame();
}

// From the topmost layer down, each view before its children; Harness::topmost() relies on this
// order to take the first match.
void Ui::visit(const std::function<void(const View&)>& fn) const {
  std::function<void(const View&)> walk = [&](const View& v) {
    fn(v);
    for (const auto& c : v.children()) walk(*c);
  };
  if (messageView_) walk(*messageView_);
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
    if ((*it)->view_) walk(*(*it)->view_);
  }
  if (root_) walk(*root_);
}

HitPath Ui::hitTest(Point p) {
  HitPath path;
  std::vector<int> route;
  if (!dialogs_.empty()) {
    // The screen is not tried, even where the point misses the dialog, so nothing beneath reacts.
    // A dialog not built yet gives an empty path.
    if (auto& v = dialogs_.back()->view_) v->hitTest(p, path, route);
    return path;
  }
  if (root_) root_->hitTest(p, path, route);
  return path;
}

void Ui::input(const InputEvent& event) {
  std::visit(
      [&](const auto& e) {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, PointerEvent>) {
          pointer(e);
        } else if constexpr (std::is_same_v<T, KeyEvent>) {
          key(e);
        } else if constexpr (std::is_same_v<T, TextInputEvent>) {
          if (auto f = focused_.lock()) {
            f->insert(e.text);
            restartCaret();
            // Called through a copy, since the handler may replace onChanged while it runs.
            if (auto changed = f->onChanged) changed(f->text());
            markNeedsBuild();
          } else {
            loop_.forwardUnhandled(event);
          }
        } else if constexpr (std::is_same_v<T, WheelEvent>) {
          HitPath path = hitTest({e.x, e.y});
          for (const auto& entry : path) {
            auto* s = dynamic_cast<ScrollView*>(entry.view.get());
            if (!s) continue;
            float before = s->state().offset();
            // A horizontal list follows dx, or dy when there is no dx, so a plain wheel moves it
            // too.
            s->state().scrollBy(s->axis() == Axis::vertical ? e.dy : (e.dx != 0 ? e.dx : e.dy));
            if (s->state().offset() != before) break;  // an inner list at its end lets the outer one move
          }
          loop_.requestFrame();
        } else if constexpr (std::is_same_v<T, ResizeEvent>) {
          markNeedsBuild();
        } else if constexpr (std::is_same_v<T, StickEvent> || std::is_same_v<T, FocusEvent>) {
          routeDown(e);
        } else {
          loop_.forwardUnhandled(event);
        }
      },
      event);
}

void Ui::pointer(const PointerEvent& e) {
  Point p{e.x, e.y};
  // Remembered so that paint() can find what is under a resting pointer after a rebuild.
  lastPointer_ = p;
  switch (e.phase) {
    case PointerPhase::down: {
      press_.reset();
      keyFocus_->hide();
      HitPath path = hitTest(p);
      if (!dialogs_.empty()) {
        auto top = dialogs_.back();
        if (!top->content_) return;  // opened this very turn, not drawn yet
        // Inside is anywhere on the dialog's panel, its bare text included.
        if (!top->content_->screenRect().contains(p)) {
          if (top->options_.dismissible) {
            // Copied before closing and called after, so that the handler finds this dialog
            // already gone.
            auto dismissed = top->options_.onDismissed;
            top->close();
            if (dismissed) dismissed();
          }
          // A press outside the panel ends here, whether or not it closed the dialog, and does not
          // take the focus from a text field.
          return;
        }
      }
      std::shared_ptr<TextFieldState> field;
      for (const auto& entry : path) {
        if (auto* f = dynamic_cast<TextFieldView*>(entry.view.get())) {
          field = f->state();
          break;
        }
      }
      // Null when no text field was hit, so pressing anywhere else takes the focus away from one.
      focus(field);
      ViewPtr tap;
      for (const auto& entry : path) {
        // The first view in the path to accept the press becomes the tap; those after it are not
        // asked.
        if (entry.view->press(entry.local)) {
          tap = entry.view;
          break;
        }
      }
      // The path holds its views, so they live on through the press even if a rebuild replaces the
      // tree.
      press_ = Press{.down = p, .last = p, .path = std::move(path), .tap = std::move(tap)};
      break;
    }
    case PointerPhase::move: {
      if (drag_) {
        dragMove(p);
        return;
      }
      if (!press_) {
        updateHover(p);
        return;
      }
      // Such a view gets each move, measured from its own corner, and the press does not turn into
      // a drag or a scroll.
      if (press_->tap && press_->tap->followsPress()) {
        const Rect& r = press_->tap->screenRect();
        press_->tap->pressMove(p - Point{r.x, r.y});
        return;
      }
      if (press_->scroll) {
        Point d = p - press_->last;
        // The content follows the pointer: moving up by 10 gives d.y = -10 and scrolls forward by
        // 10.
        press_->scroll->state().scrollBy(press_->scroll->axis() == Axis::vertical ? -d.y : -d.x);
        press_->last = p;
        return;
      }
      auto takeover = takeoverOf(press_->path, press_->down, p);
      if (!takeover) break;
      // The view under the press is told first that no tap will come of it.
      if (press_->tap) press_->tap->cancelPress();
      if (takeover->source) {
        Drag d;
        d.source = takeover->source->options();
        d.feedback = d.source.feedback ? d.source.feedback() : nullptr;
        Rect r = takeover->source->screenRect();
        // Measured from where the press went down, not from where it became a drag, so the picture
        // does not jump by the distance already moved.
        d.grab = press_->down - Point{r.x, r.y};
        d.pointer = p;
        drag_ = std::move(d);
        press_.reset();
        dragMove(p);
        return;
      }
      Point moved = p - press_->down;
      // With no tap left, the release at the end of a scroll presses nothing.
      press_->tap.reset();
      press_->scroll = takeover->scroll;
      press_->scrollHold = takeover->view;
      // The whole way since the press counts, including what passed before scrolling began: 8 up
      // scrolls by 8 at once.
      press_->scroll->state().scrollBy(press_->scroll->axis() == Axis::vertical ? -moved.y : -moved.x);
      press_->last = p;
      return;
    }
    case PointerPhase::up: {
      if (drag_) {
        dragMove(p);
        Drag d = std::move(*drag_);
        drag_.reset();
        bool dropped = d.targetRoute.has_value();
        // The target hears of the drop before the source hears of the end, and onEnd is told
        // whether a target was there.
        if (dropped && d.target.onDrop) d.target.onDrop(dragInfoFor(d));
        if (d.source.onEnd) d.source.onEnd(dropped);
        loop_.requestFrame();
        return;
      }
      if (!press_) return;
      Press pr = std::move(*press_);  // keeps the views alive while their handlers run
      press_.reset();
      // True only if the pointer comes up over the view; sliding off it first calls the tap off.
      if (pr.tap) pr.tap->release(pr.tap->screenRect().contains(p));
      updateHover(p);
      break;
    }
  }
}

void Ui::updateHover(Point p) {
  HitPath path = hitTest(p);
  ViewPtr now;
  // The deepest view that takes taps is the one under the pointer.
  for (const auto& entry : path) {
    if (entry.view->takesTaps()) {
      now = entry.view;
      break;
    }
  }
  auto before = hovered_.lock();
  // hovered_ is a weak reference, so after a rebuild the old view may be gone. The new one in its
  // place then counts as another view and is told of the hover.
  if (before == now) return;
  if (before) before->setHovered(false);
  if (now) now->setHovered(true);
  hovered_ = now;
  loop_.requestFrame();
}

DragInfo Ui::dragInfoFor(const Drag& d) const {
  return DragInfo{d.source.data, d.pointer, d.pointer - d.grab, d.targetRect};
}

void Ui::dragMove(Point p) {
  Drag& d = *drag_;
  d.pointer = p;
  HitPath path = hitTest(p);
  const DropTargetView* target = nullptr;
  const HitEntry* entry = nullptr;
  for (const auto& e : path) {
    auto* t = dynamic_cast<DropTargetView*>(e.view.get());
    // A target without `accepts` takes anything; one that refuses the data lets the next in the
    // path be tried.
    if (t && (!t->options().accepts || t->options().accepts(d.source.data))) {
      target = t;
      entry = &e;
      break;
    }
  }
  // Views are replaced by each build, so pointers cannot tell whether this is still the same
  // target. Its id does, wherever it now sits; without an id, its route through the tree must
  // match.
  bool same = target && d.targetRoute &&
              (target->options().id.empty() ? (d.targetId.empty() && *d.targetRoute == entry->route)
                                            : target->options().id == d.targetId);
  if (d.targetRoute && !same) {
    auto leave = d.target.onLeave;
    // Made before the target is cleared, so that the handler still gets the rectangle being left.
    DragInfo info = dragInfoFor(d);
    d.targetRoute.reset();
    d.target = {};
    if (leave) leave(info);
    if (!drag_) return;  // the handler may have ended the drag by rebuilding everything
  }
  if (target) {
    bool entering = !d.targetRoute;
    d.targetRoute = entry->route;
    d.targetId = target->options().id;
    d.target = target->options();  // the freshest build's handlers
    d.targetRect = target->screenRect();
    DragInfo info = dragInfoFor(d);
    // Entering is reported once per target, and moving each time, the first included.
    if (entering && d.target.onEnter) d.target.onEnter(info);
    if (d.target.onMove) d.target.onMove(info);
  }
  loop_.requestFrame();
}

// While a text field has the focus, keys it has no use for stop here as well, and so do releases;
// the typed characters come separately as TextInputEvent.
void Ui::key(const KeyEvent& e) {
  // Tab leaves a text field for the buttons around it.
  if (e.down && e.key == SDLK_TAB && !focused_.expired()) unfocus();
  if (auto f = focused_.lock()) {
    if (!e.down) return;
    switch (e.key) {
      case SDLK_BACKSPACE: f->backspace(); break;
      case SDLK_DELETE: f->deleteForward(); break;
      case SDLK_LEFT: f->left(); break;
      case SDLK_RIGHT: f->right(); break;
      case SDLK_HOME: f->home(); break;
      case SDLK_END: f->end(); break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        if (auto submit = f->onSubmitted) submit(f->text());
        break;
      case SDLK_ESCAPE: unfocus(); break;
      default: return;
    }
    // After Esc no field has the focus, and this does nothing.
    restartCaret();
    // Of the keys above only these two edit the text, so moving the caret is not reported as a
    // change.
    if (e.key == SDLK_BACKSPACE || e.key == SDLK_DELETE) {
      if (auto changed = f->onChanged) changed(f->text());
    }
    markNeedsBuild();
    return;
  }
  if (e.down && e.key == SDLK_ESCAPE && !dialogs_.empty() && dialogs_.back()->options_.dismissible) {
    auto top = dialogs_.back();
    auto dismissed = top->options_.onDismissed;
    top->close();
    if (dismissed) dismissed();
    return;
  }
  if (keyFocus_->key(e)) {
    // A text field the focus comes to takes the typing at once.
    if (auto* field = dynamic_cast<TextFieldView*>(keyFocus_->current().get())) focus(field->state());
    loop_.requestFrame();
    return;
  }
  // Whatever the dialog makes of Esc, it is not the screen's beneath it.
  if (e.down && e.key == SDLK_ESCAPE && !dialogs_.empty()) return;
  routeDown(e);
}

void Ui::routeDown(const ControlEvent& e) {
  // Held for the walk: a handler may close the dialog or change the screen.
  ViewPtr dialog = !dialogs_.empty() ? dialogs_.back()->view_ : nullptr;
  ViewPtr screen = root_;
  // The screen is asked after an open dialog, so a key the dialog's views leave alone still
  // reaches the handlers beneath. What nobody takes goes on to the loop.
  bool taken = (dialog && routeKey(*dialog, e)) || (screen && routeKey(*screen, e));
  if (!taken) std::visit([this](const auto& event) { loop_.forwardUnhandled(event); }, e);
}

}  // namespace engine::ui
