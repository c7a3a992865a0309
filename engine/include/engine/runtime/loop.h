// The engine loop. Each turn: poll platform events → read the clock once (the whole turn
// happens at that time, see TurnClock) → deliver input → run due real-time timers and
// posted steps (finished tasks, file work) → advance the world unless paused → let the
// scene rebuild what changed → lay out, paint and present.
//
// A frame is drawn only when something asked for one (requestFrame, a running world);
// otherwise the loop sleeps in the platform's event wait until the next timer falls due.
// With a display, presenting waits for vsync; without one, frames are spaced 1/60 s.
// An error thrown by a step, timer, tick or input handler is reported on the console and
// the loop carries on (see uncaught.h).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/window.h"
#include "engine/render/canvas.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/executor.h"
#include "engine/runtime/timers.h"
#include "engine/state/listeners.h"
#include "engine/state/subscription.h"

namespace engine {

// What the loop draws: the view toolkit's root.
class Scene {
 public:
  virtual ~Scene() = default;
  virtual void input(const InputEvent& event) = 0;
  virtual void build() = 0;  // rebuild whatever changed, before painting
  virtual void paint(Canvas& canvas, Size logicalSize) = 0;
};

class Loop final : public Executor {
 public:
  // `clock` outlives the loop; tests pass a FakeClock.
  Loop(std::unique_ptr<Window> window, Assets assets, const ClockSource& clock);
  ~Loop() override;

  Window& window() { return *window_; }
  const Assets& assets() const { return assets_; }
  Canvas& canvas() { return *canvas_; }
  Fonts& fonts() { return *fonts_; }
  Images& images() { return *images_; }
  const ClockSource& clock() const { return clock_; }
  TimePoint now() const { return clock_.now(); }
  Timers& timers() { return timers_; }
  WorldClock& world() { return world_; }

  void post(std::function<void()> step) override;

  void setScene(Scene* scene) { scene_ = scene; requestFrame(); }
  void setBackground(Color c) { background_ = c; }
  void requestFrame() { frameRequested_ = true; }
  // Called every frame with the world time passed since the last one, but never more
  // than 100 ms however late the frame, while the world is not paused. Keeps frames
  // coming as long as it is registered.
  [[nodiscard]] Subscription onWorldTick(std::function<void(Duration)> tick);
  // Called at the start of every turn with the turn's time and the platform events it is
  // about to deliver, in order: what a recording of play needs to play the turn again.
  using TurnWatcher = std::function<void(TimePoint now, const std::vector<InputEvent>& events)>;
  [[nodiscard]] Subscription onTurn(TurnWatcher watcher);
  // Input the scene did not take: the unhandled stage, where the keys that work on every
  // screen are heard. Screens take their keys in their view tree (engine/ui/keys.h).
  [[nodiscard]] Subscription onUnhandledInput(std::function<void(const InputEvent&)> listener);
  // Runs the given input through the scene as if the platform had sent it.
  void inject(const InputEvent& event);
  // Hands the input to the next turn, after what the platform's poll returns: played
  // input that must come in a turn, at the turn's time, as the platform's does.
  void deliverNextTurn(const InputEvent& event) { queued_.push_back(event); }
  void forwardUnhandled(const InputEvent& event);

  // One turn, waiting up to `waitMs` for platform events first (see Window::poll).
  void turn(int waitMs = 0);
  // Draws the first frame, shows the window, then turns until quit() or a close request.
  void run();
  // How long the next turn may wait for platform events without missing a timer or a
  // frame: what run() passes to turn(), and what a host driving the turns passes too.
  int waitBudgetMs() const;
  void quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }
  // After the last turn, before the game is torn down: runs the posted steps still
  // waiting, and those they post in turn, until none is left or `budget` of wall time has
  // gone by. A save begun in the last turn (the store writes one step at a time) still
  // reaches its file, and a step that keeps posting cannot hold the window open.
  void finishPosted(Duration budget = milliseconds(2000));
  bool wantsFrame() const;
  std::uint64_t framesDrawn() const { return frames_; }

 private:
  void frame();

  std::unique_ptr<Window> window_;
  Assets assets_;
  TurnClock clock_;
  WorldClock world_;
  Timers timers_;
  std::unique_ptr<Images> images_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<Canvas> canvas_;
  Scene* scene_ = nullptr;
  Color background_ = colors::black;
  std::deque<std::function<void()>> posted_;
  Listeners<void(Duration)> ticks_;
  Listeners<void(const InputEvent&)> listeners_;
  Listeners<void(TimePoint, const std::vector<InputEvent>&)> turnWatchers_;
  bool frameRequested_ = true;
  bool quitting_ = false;
  TimePoint lastFrame_{};
  TimePoint lastWorld_{};
  std::uint64_t frames_ = 0;
  std::vector<InputEvent> events_;
  std::vector<InputEvent> queued_;
};

}  // namespace engine
