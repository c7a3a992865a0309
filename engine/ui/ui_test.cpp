#include "engine/ui/ui.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/testing/harness.h"
#include "engine/ui/animation.h"
#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/focus.h"
#include "engine/ui/keys.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll.h"

namespace engine::ui {
namespace {

using engine::testing::Harness;

// A screen whose tree comes from the test.
class TestScreen final : public Screen {
 public:
  explicit TestScreen(std::function<ViewPtr(TestScreen&)> build) : build_(std::move(build)) {}
  ViewPtr build() override { return build_(*this); }

 private:
  std::function<ViewPtr(TestScreen&)> build_;
};

// Stands for a running game on the page: it keeps the arrow keys for itself, as the
// field's world does, so they are not taken to move the keyboard focus.
class GameStandIn final : public View {
 public:
  bool takesArrowKeys() const override { return true; }
};

class UiTest : public ::testing::Test {
 protected:
  TestScreen& show(std::function<ViewPtr(TestScreen&)> build) { return h.show<TestScreen>(std::move(build)); }
  Harness h{{.width = 400, .height = 300}};
};

// A press alone must not fire, since the handler runs on release. The second button gets a null
// handler, which is how a button is disabled here.
TEST_F(UiTest, ButtonFiresOnReleaseInsideOnlyAndNeverWhenDisabled) {
  int fired = 0;
  show([&](TestScreen&) {
    return column({button(ButtonKind::raised, "Go", [&] { ++fired; }), button(ButtonKind::outlined, "Off", nullptr)});
  });
  Rect go = h.rectOf("Go");
  h.pointerDown(go.center());
  EXPECT_EQ(fired, 0);
  h.pointerUp(go.center());
  EXPECT_EQ(fired, 1);
  // Pressed, then dragged off before letting go: a change of mind.
  h.pointerDown(go.center());
  // This goes past the slop, but no drag source, pan area or list surrounds the button, so the
  // press stays with it and release() is told that the pointer is outside.
  h.pointerMove({go.right() + 3, go.center().y});
  h.pointerUp({go.right() + 3, go.center().y});
  EXPECT_EQ(fired, 1);
  h.tap("Off");
  EXPECT_EQ(fired, 1);
}

TEST_F(UiTest, ButtonsLightUpUnderThePointerAndMoreWhilePressed) {
  show([&](TestScreen&) { return center(button(ButtonKind::raised, "Go", [] {})); });
  Rect go = h.rectOf("Go");
  Point corner{go.x + 4, go.y + 4};  // on the button, off its label
  auto level = [&] { return int(h.screenshot().at(int(corner.x), int(corner.y)).r); };
  int idle = level();
  h.pointerMove(go.center());
  int hovered = level();
  h.pointerDown(go.center());
  int pressed = level();
  h.pointerUp(go.center());
  h.pointerMove({2, 2});
  EXPECT_LT(idle, hovered);
  EXPECT_LT(hovered, pressed);
  EXPECT_EQ(level(), idle);
}

TEST_F(UiTest, DialogsStackAndOnlyTheTopOneTakesInput) {
  int dismissed = 0;
  show([](TestScreen&) { return center(text("Below")); });
  // Not dismissible, so a tap outside and Escape must both leave it open.
  auto lower = h.ui().showDialog([] { return alertDialog({.title = "Lower", .actions = {}}); },
                                 {.dismissible = false});
  auto upper = h.ui().showDialog([] { return alertDialog({.title = "Upper"}); }, {.onDismissed = [&] { ++dismissed; }});
  // Builds the dialogs; a press is ignored while the top one has no views yet.
  h.settle();
  EXPECT_EQ(h.ui().dialogCount(), 2u);
  h.tapAt({5, 5});  // outside both: closes the top one only
  EXPECT_FALSE(upper->isOpen());
  EXPECT_EQ(dismissed, 1);
  EXPECT_TRUE(h.shows("Lower"));
  h.tapAt({5, 5});  // the lower one will not be dismissed
  // Upper is gone by now, so Escape meets Lower, which refuses it.
  h.press(SDLK_ESCAPE);
  EXPECT_TRUE(lower->isOpen());
  lower->close();
  lower->close();
  EXPECT_EQ(h.ui().dialogCount(), 0u);
  auto third = h.ui().showDialog([] { return alertDialog({.title = "Third"}); });
  h.press(SDLK_ESCAPE);
  EXPECT_FALSE(third->isOpen());
}

// Layers laid over the whole screen, as a game's overlays are: a press goes to the top
// layer only where something of it takes presses; a barrier takes all of them.
TEST_F(UiTest, PressesGoThroughTheEmptyRoomOfALayerButNotThroughABarrier) {
  int under = 0, modal = 0;
  bool blocked = false;
  show([&](TestScreen&) {
    std::vector<ViewPtr> layers{
        positioned({.left = 10, .top = 10}, button(ButtonKind::raised, "Under", [&] { ++under; })),
        align(Alignment::bottomCenter(), decorated({.color = colors::black}, text("Notice"))),
    };
    // blocked is read on each build, so setting it and marking the tree stale adds the barrier as
    // the top layer.
    if (blocked) layers.push_back(barrier(center(button(ButtonKind::text, "Modal", [&] { ++modal; }))));
    return stack(std::move(layers), Alignment::topLeft(), true);
  });
  h.tap("Under");
  EXPECT_EQ(under, 1);

  blocked = true;
  h.ui().markNeedsBuild();
  // The button is still in the tree below the barrier, so its place can be looked up and pressed.
  Point button = h.rectOf("Under").center();
  h.tapAt(button);
  h.drag(button, button + Point{0, 40});
  EXPECT_EQ(under, 1);
  h.tap("Modal");
  EXPECT_EQ(modal, 1);

  // A dialog's bare text is inside the dialog: a tap there does not dismiss it.
  auto dialog = h.ui().showDialog([] { return text("Question"); });
  h.tap("Question");
  EXPECT_TRUE(dialog->isOpen());
}

// The handlers ask for a rebuild each time, so the next move can meet new view objects. The target
// has no id and is known again by its place in the tree, which is why a rebuild brings no extra
// leave or enter.
TEST_F(UiTest, DropTargetHearsEnterMoveLeaveAndDropEvenWhenRebuiltOnEveryMove) {
  std::vector<std::string> log;
  Point lastFeedback;
  show([&](TestScreen& s) {
    auto note = [&, screen = &s](const char* what) {
      return [&, screen, what](const DragInfo& info) {
        log.push_back(what);
        lastFeedback = info.feedbackTopLeft;
        screen->markNeedsBuild();  // like a screen that shows a preview while dragging
      };
    };
    return stack({positioned({.left = 10, .top = 10}, dragSource({.data = std::string("B"), .feedback = [] { return sized(20, 20); }},
                                                                  sized(40, 40, text("Source")))),
                  positioned({.left = 200, .top = 100}, dropTarget({.onEnter = note("enter"), .onMove = note("move"),
                                                                    .onLeave = note("leave"), .onDrop = note("drop")},
                                                                   sized(100, 100, text("Target"))))},
                 Alignment::topLeft(), true);
  });
  h.pointerDown({15, 15});  // 5, 5 inside the source
  // About 21 from the press, past the slop of 6, so the drag starts here, over no target yet.
  h.pointerMove({30, 30});
  h.pointerMove({250, 150});
  h.pointerMove({260, 160});
  // (260, 160) minus the (5, 5) at which the source was grabbed.
  EXPECT_EQ(lastFeedback, (Point{255, 155}));
  h.pointerMove({150, 150});
  h.pointerMove({250, 150});
  h.pointerUp({250, 150});
  // The target spans x from 200 to 300. Coming in gives enter and move, (260, 160) another move,
  // (150, 150) the leave. The release counts as a move before it drops, hence the two moves at the
  // end.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "move", "move", "leave", "enter", "move", "move", "drop"}));
}

TEST_F(UiTest, ScrollByWheelAndDragStaysInRangeAndCancelsTheTap) {
  auto state = std::make_shared<ScrollState>();
  int tapped = 0;
  show([&](TestScreen&) {
    std::vector<ViewPtr> rows;
    for (int i = 0; i < 30; ++i) rows.push_back(button(ButtonKind::text, "Row " + std::to_string(i), [&] { ++tapped; }));
    return align(Alignment::topLeft(), sized(200, 200, scroll(state, Axis::vertical, column(rows, {.cross = CrossAxis::stretch}))));
  });
  h.wheel({50, 50}, 0, 100);
  EXPECT_EQ(state->offset(), 100);
  h.wheel({50, 50}, 0, 100000);
  EXPECT_EQ(state->offset(), state->maxOffset());
  EXPECT_GT(state->maxOffset(), 500);
  h.drag({50, 150}, {50, 50});  // starts on a row button: the drag scrolls, the row does not fire
  EXPECT_EQ(tapped, 0);
  // The list was at its end already, so dragging up by 100 more cannot raise the offset.
  EXPECT_EQ(state->offset(), state->maxOffset());
  h.drag({50, 50}, {50, 150});
  EXPECT_EQ(tapped, 0);
  // Dragging down by 100 brings the offset back by the full 100, the slop included.
  EXPECT_NEAR(state->offset(), state->maxOffset() - 100, 0.5);
  h.wheel({350, 250}, 0, -50);  // outside the list: nothing moves
  EXPECT_NEAR(state->offset(), state->maxOffset() - 100, 0.5);
}

// A press that moves is taken over by the nearest view under it that takes moves: a drag
// source whatever the direction, else a list along the move; within the slop, by none.
TEST_F(UiTest, AMovingPressGoesToTheNearestViewThatTakesThatMove) {
  auto outer = std::make_shared<ScrollState>();
  auto inner = std::make_shared<ScrollState>();
  show([&](TestScreen&) {
    // A vertical list of draggable rows, 40 high with 20 between them (its left column),
    // beside plain rows; the two sit side by side in a wider list that scrolls sideways.
    std::vector<ViewPtr> rows;
    for (int i = 0; i < 10; ++i) {
      rows.push_back(dragSource({.data = i}, sized(100, 40, text("Row " + std::to_string(i)))));
    }
    ViewPtr list = sized(200, 200, scroll(inner, Axis::vertical, column(rows, {.gap = 20})));
    return align(Alignment::topLeft(),
                 sized(300, 200, scroll(outer, Axis::horizontal, row({list, sized(400, 200)}))));
  });
  struct Case {
    const char* name;
    Point from, to;
    bool drags;
    float innerOffset, outerOffset;
  };
  const Case cases[] = {
      {"a row, moved down", {50, 20}, {50, 60}, true, 0, 0},
      {"a row, moved sideways", {50, 20}, {90, 20}, true, 0, 0},
      {"the gap between rows, moved up", {50, 50}, {50, 20}, false, 30, 0},
      {"beside the rows, moved sideways", {150, 50}, {110, 50}, false, 0, 40},
      {"a row, within the slop", {50, 20}, {53, 22}, false, 0, 0},
  };
  for (const auto& c : cases) {
    inner->scrollTo(0);
    outer->scrollTo(0);
    h.pointerDown(c.from);
    h.pointerMove(c.to);
    EXPECT_EQ(h.ui().dragging(), c.drags) << c.name;
    EXPECT_EQ(inner->offset(), c.innerOffset) << c.name;
    EXPECT_EQ(outer->offset(), c.outerOffset) << c.name;
    h.pointerUp(c.to);
  }
}

TEST_F(UiTest, KeysReachTheGameUnlessAFieldHasFocus) {
  auto field = std::make_shared<TextFieldState>();
  show([&](TestScreen&) {
    return column({textField(field, {.hint = "Name"}), text("Elsewhere"), std::make_shared<GameStandIn>()});
  });
  std::vector<KeySet> seen;
  auto sub = h.loop().onUnhandledInput([&](const InputEvent& e) {
    if (auto* k = std::get_if<KeyEvent>(&e)) seen.push_back(k->pressed);
  });
  h.keyDown(SDLK_LEFT);
  h.keyDown(SDLK_UP);
  h.keyUp(SDLK_LEFT);
  EXPECT_EQ(seen, (std::vector<KeySet>{{SDLK_LEFT}, {SDLK_LEFT, SDLK_UP}, {SDLK_UP}}));
  h.tap("Name");
  EXPECT_TRUE(field->focused());
  h.press(SDLK_RIGHT);
  h.type("ok");
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(field->text(), "ok");
  // The caret blinks, and typing brings it straight back.
  EXPECT_TRUE(field->caretShown());
  h.advance(540);
  EXPECT_FALSE(field->caretShown());
  h.type("!");
  EXPECT_TRUE(field->caretShown());
  h.press(SDLK_ESCAPE);
  EXPECT_FALSE(field->focused());
  EXPECT_FALSE(field->caretShown());
}

// Keys go down the tree: the dialog, then the screen; in a layer a view before what it
// holds, and the view on top before the one beneath; the first to take a key ends its
// way, and what nobody takes reaches the loop's listeners.
TEST_F(UiTest, KeysGoDownTheTreeTheDialogFirstAndWhatNobodyTakesToTheUnhandledStage) {
  std::vector<std::string> heard;
  auto taking = [&](std::string name, Key takes) {
    return [&heard, name, takes](const ControlEvent& e) {
      heard.push_back(name);
      const auto* k = std::get_if<KeyEvent>(&e);
      return k && k->down && k->key == takes;  // the releases go all the way
    };
  };
  show([&](TestScreen&) {
    return onKey(stack({onKey(std::make_shared<GameStandIn>(), taking("game", SDLK_g)),
                        onKey(text("Overlay"), taking("overlay", SDLK_o))}),
                 taking("screen", SDLK_s));
  });
  auto unhandled = h.loop().onUnhandledInput([&](const InputEvent& e) {
    if (std::holds_alternative<KeyEvent>(e) || std::holds_alternative<StickEvent>(e)) heard.push_back("unhandled");
  });
  auto pressed = [&](Key key) {
    heard.clear();
    h.press(key);  // a press and a release: each goes its way
    return heard;
  };
  using Heard = std::vector<std::string>;
  EXPECT_EQ(pressed(SDLK_x), (Heard{"screen", "overlay", "game", "unhandled", "screen", "overlay", "game", "unhandled"}));
  EXPECT_EQ(pressed(SDLK_o), (Heard{"screen", "overlay", "screen", "overlay", "game", "unhandled"}));
  EXPECT_EQ(pressed(SDLK_s), (Heard{"screen", "screen", "overlay", "game", "unhandled"}));
  heard.clear();
  h.loop().inject(StickEvent{0.5f, 0});
  EXPECT_EQ(heard, (Heard{"screen", "overlay", "game", "unhandled"})) << "the stick takes the keys' way";

  auto dialog = h.ui().showDialog([&] { return onKey(text("Asking"), taking("dialog", SDLK_d)); }, {.dismissible = false});
  h.settle();
  EXPECT_EQ(pressed(SDLK_d), (Heard{"dialog", "dialog", "screen", "overlay", "game", "unhandled"}));
  EXPECT_EQ(pressed(SDLK_g), (Heard{"dialog", "screen", "overlay", "game", "dialog", "screen", "overlay", "game", "unhandled"}));
  // Esc is the dialog's, even one it does not close.
  h.keyDown(SDLK_ESCAPE);
  heard.clear();
  h.keyUp(SDLK_ESCAPE);
  heard.clear();
  h.keyDown(SDLK_ESCAPE);
  EXPECT_EQ(heard, Heard{});
  h.keyUp(SDLK_ESCAPE);
  EXPECT_TRUE(dialog->isOpen());
}

// A dialog's default button, where its focus starts, takes Enter as on the desktop, with
// the focus showing or not; a screen's buttons wait for the focus to show.
TEST_F(UiTest, ADialogsDefaultButtonTakesEnterWithoutTheFocusShowing) {
  std::vector<std::string> fired;
  show([&](TestScreen&) {
    return column({button(ButtonKind::text, "One", [&] { fired.push_back("One"); }),
                   button(ButtonKind::text, "Two", [&] { fired.push_back("Two"); })});
  });
  h.press(SDLK_RETURN);
  EXPECT_TRUE(fired.empty());
  DialogHandle dialog;
  dialog = h.ui().showDialog([&] {
    return alertDialog({.title = "Sure?",
                        .actions = {goesBack(button(ButtonKind::text, "No", [&] { dialog->close(); })),
                                    focusFirst(button(ButtonKind::text, "Yes", [&] {
                                      fired.push_back("Yes");
                                      dialog->close();
                                    }))}});
  });
  h.settle();
  h.press(SDLK_SPACE);
  EXPECT_TRUE(fired.empty()) << "Space presses only the focused button";
  h.press(SDLK_RETURN);
  EXPECT_EQ(fired, std::vector<std::string>{"Yes"});
  EXPECT_FALSE(dialog->isOpen());
}

// The keyboard's focus goes round a row of buttons both ways: Tab and Right (and Down)
// from the last come to the first, Shift+Tab and Left (and Up) from the first to the last.
TEST_F(UiTest, TheFocusWrapsAroundARowOfButtonsEachWay) {
  std::string pressed;
  show([&](TestScreen&) {
    std::vector<ViewPtr> buttons;
    for (const char* name : {"A", "B", "C"}) buttons.push_back(button(ButtonKind::raised, name, [&, name] { pressed += name; }));
    return center(row(std::move(buttons), {.gap = 8}));
  });
  auto shiftTab = [&] {
    h.keyDown(SDLK_LSHIFT);
    h.press(SDLK_TAB);
    h.keyUp(SDLK_LSHIFT);
  };
  struct Step {
    std::function<void()> keys;
    const char* lands;
  };
  const Step steps[] = {
      {[&] { h.press(SDLK_TAB); }, "A"},          // the focus shows, on the first
      {shiftTab, "C"},                            // back from the first: the last
      {[&] { h.press(SDLK_TAB); }, "A"},          // on from the last: the first
      {[&] { h.press(SDLK_LEFT); }, "C"},
      {[&] { h.press(SDLK_RIGHT); }, "A"},
      {[&] { h.press(SDLK_UP); }, "C"},
      {[&] { h.press(SDLK_DOWN); }, "A"},
      {[&] { h.press(SDLK_RIGHT); }, "B"},
      {shiftTab, "A"},
  };
  for (const auto& step : steps) {
    pressed.clear();
    step.keys();
    h.press(SDLK_RETURN);
    EXPECT_EQ(pressed, step.lands);
  }
}

TEST_F(UiTest, ShowingAnotherScreenClosesTheDialogsOfTheOldOne) {
  show([](TestScreen&) { return text("First"); });
  auto dialog = h.ui().showDialog([] { return text("Question"); });
  h.settle();
  EXPECT_TRUE(h.shows("Question"));
  show([](TestScreen&) { return text("Second"); });
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_FALSE(h.shows("Question"));
  EXPECT_TRUE(h.shows("Second"));
}

// Shows one child screen and swaps it on its next build for the one handed to swapTo(),
// the way the game's stage router swaps its pages.
class SwappingScreen final : public Screen {
 public:
  // The swap waits for the next build. A second call before then replaces the waiting screen.
  void swapTo(std::unique_ptr<Screen> next) {
    next_ = std::move(next);
    markNeedsBuild();
  }
  ViewPtr build() override {
    // The move leaves next_ empty, so later builds keep the child. As this runs inside build(),
    // replaceChild() clears the dialogs before the Ui gets to build them.
    if (next_) replaceChild(child_, std::move(next_));
    return child_ ? child_->build() : empty();
  }

 private:
  std::unique_ptr<Screen> child_, next_;
};

TEST_F(UiTest, AChildSwappedWhileItsButtonIsHeldOrItsDialogIsOpenLetsGoOfBoth) {
  int oldTaps = 0, newTaps = 0, questionBuilds = 0;
  auto& host = h.show<SwappingScreen>();
  host.swapTo(std::make_unique<TestScreen>([&](TestScreen&) { return center(button(ButtonKind::raised, "Go", [&] { ++oldTaps; })); }));
  h.settle();
  const Point go = h.rectOf("Go").center();

  // The swap comes from a timer while the old child's button is held down.
  h.pointerDown(go);
  // Due at 10 ms while the clock moves 20, so the swap falls between the press and its release.
  h.ui().loop().timers().after(milliseconds(10), [&] {
    host.swapTo(std::make_unique<TestScreen>([&](TestScreen&) { return center(button(ButtonKind::raised, "Go", [&] { ++newTaps; })); }));
  });
  h.advance(20);
  h.pointerUp(go);
  EXPECT_EQ(oldTaps, 0) << "the release ran the old child's button";
  EXPECT_EQ(newTaps, 0) << "a press made on the old child is no tap on the new one";
  h.tapAt(go);
  EXPECT_EQ(newTaps, 1) << "the new child takes taps";

  h.ui().showDialog([&] {
    ++questionBuilds;
    return text("Question");
  });
  h.settle();
  ASSERT_TRUE(h.shows("Question"));
  // The count to compare with: the build that swaps the child must not add to it.
  const int builds = questionBuilds;
  host.swapTo(std::make_unique<TestScreen>([](TestScreen&) { return text("Third"); }));
  h.settle();
  EXPECT_EQ(h.ui().dialogCount(), 0U);
  EXPECT_EQ(questionBuilds, builds) << "the old child's dialog was built again after the swap";
  EXPECT_TRUE(h.shows("Third"));
}

TEST(HighDensity, LayoutStaysInLogicalPixelsWhileDrawingUsesEveryDevicePixel) {
  Harness sharp({.width = 200, .height = 100, .pixelScale = 2});
  sharp.show<TestScreen>([](TestScreen&) {
    return align(Alignment::topLeft(), padding({10, 20, 0, 0}, decorated({.color = colors::white}, sized(30, 10))));
  });
  auto shot = sharp.screenshot();
  EXPECT_EQ(shot.width, 400);
  EXPECT_EQ(shot.height, 200);
  EXPECT_EQ(shot.at(20, 40), colors::white);  // (10, 20) logical
  // The box ends at (40, 30) logical, which is device (80, 60), the first pixel outside it; (79,
  // 59) is the last one within.
  EXPECT_EQ(shot.at(79, 59), colors::white);  // the far corner of 30 x 10 logical
  EXPECT_EQ(shot.at(80, 60), colors::black);
  bool seen = false;
  sharp.ui().visit([&](const View& v) {
    // screenRect() is in logical pixels whatever the scale, so it must equal the numbers given to
    // the layout.
    if (v.size() == Size{30, 10}) seen = v.screenRect() == Rect{10, 20, 30, 10};
  });
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace engine::ui
