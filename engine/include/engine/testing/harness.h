// The harness screen tests drive the engine with: a headless window, a fake clock that
// moves only on advance(), and a player's hands — tap, drag, type and press keys, by
// position or on the view showing a text.
//
// Nothing happens between calls: advance(ms) moves the clock, firing timers at their
// due times and drawing frames 1/60 s apart in between, all in order.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/loop.h"
#include "engine/testing/picture.h"
#include "engine/ui/ui.h"

namespace engine::testing {

struct HarnessOptions {
  int width = 800;
  int height = 600;
  float pixelScale = 1;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  FakeClock& clock() { return clock_; }
  Loop& loop() { return *loop_; }
  ui::Ui& ui() { return *ui_; }

  template <class S, class... Args>
  S& show(Args&&... args) {
    auto screen = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *screen;
    ui_->show(std::move(screen));
    settle();
    return ref;
  }

  // Runs the loop until nothing more is waiting to be drawn, without moving the clock
  // unless it is kept running.
  void settle();
  // From now on every turn of settle() first moves the clock on by `step`, as a player's
  // clock runs on between handling a tap and drawing the frame after it: the world then
  // takes a step in the very turn that handled the input.
  void keepClockRunning(Duration step) { turnStep_ = step; }
  void advance(int ms);
  void resize(int width, int height);

  // Where the top-most view showing exactly `text` is on screen.
  std::optional<Rect> find(std::string_view text);
  bool shows(std::string_view text) { return find(text).has_value(); }
  // How the top-most view showing exactly `text` sets it; a test failure (an exception
  // naming the text) when it is not there.
  TextStyle styleOf(std::string_view text);
  // Like find(), but a test failure (an exception naming the text) when it is not there.
  Rect rectOf(std::string_view text);
  // Where the top-most view showing exactly `text` is laid out, drawn or not: a view under
  // zero opacity is not drawn, so it has no place on screen, yet a press there reaches it.
  // Transforms other than moves are left out.
  Rect laidOutRectOf(std::string_view text);

  void tap(std::string_view text);
  void tapAt(Point p);
  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  // Press at `from`, move in `steps` equal moves to `to`, release there.
  void drag(Point from, Point to, int steps = 8);
  void wheel(Point at, float dx, float dy);
  void type(std::string_view utf8);
  void press(Key key);
  void keyDown(Key key);
  void keyUp(Key key);

  // The window closed as the player closes it, then what a host does once the loop has
  // ended (see Loop::finishPosted). `sameTurn` is input that arrives in that last turn,
  // just before the close. A test reads what the game left before turning the loop again.
  void closeWindow(const std::vector<InputEvent>& sameTurn = {});

  Picture screenshot();

 private:
  void send(const InputEvent& e);
  const ui::View* topmost(std::string_view text);

  FakeClock clock_;
  std::unique_ptr<Loop> loop_;
  std::unique_ptr<ui::Ui> ui_;
  KeySet pressed_;
  Duration turnStep_{};
};

}  // namespace engine::testing
