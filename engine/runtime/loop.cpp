#include "engine/runtime/loop.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>

#include "engine/runtime/uncaught.h"

namespace engine {

namespace {
constexpr Duration kFrameSpacing = std::chrono::microseconds(16667);
// A frame that comes late (the window dragged, the machine busy, a breakpoint) moves the
// world on by no more than this: the player and the threats never leap across the gap,
// and no threat hits through a stall. The time beyond it is dropped, not made up later.
constexpr Duration kLongestWorldStep = std::chrono::milliseconds(100);
}

Loop::Loop(std::unique_ptr<Window> window, Assets assets, const ClockSource& clock)
    : window_(std::move(window)), assets_(std::move(assets)), clock_(clock), world_(clock_), timers_(clock_) {
  if (!TTF_WasInit()) TTF_Init();
  images_ = std::make_unique<Images>(window_->device(), assets_);
  fonts_ = std::make_unique<Fonts>(window_->device(), assets_);
  canvas_ = std::make_unique<Canvas>(window_->device(), *images_, *fonts_);
  lastFrame_ = clock_.now();
  lastWorld_ = world_.now();
}

Loop::~Loop() {
  // Textures belong to the renderer: free them before the window goes.
  canvas_.reset();
  fonts_.reset();
  images_.reset();
}

void Loop::post(std::function<void()> step) { posted_.push_back(std::move(step)); }

Subscription Loop::onWorldTick(std::function<void(Duration)> tick) {
  lastWorld_ = world_.now();
  requestFrame();
  return ticks_.add(std::move(tick));
}

Subscription Loop::onTurn(TurnWatcher watcher) { return turnWatchers_.add(std::move(watcher)); }

Subscription Loop::onUnhandledInput(std::function<void(const InputEvent&)> listener) {
  return listeners_.add(std::move(listener));
}

void Loop::inject(const InputEvent& event) {
  if (std::holds_alternative<CloseRequest>(event)) {
    quitting_ = true;
    return;
  }
  if (std::holds_alternative<ResizeEvent>(event)) requestFrame();
  runGuarded("input handling", [&] {
    if (scene_) {
      scene_->input(event);
    } else {
      forwardUnhandled(event);
    }
  });
  requestFrame();
}

void Loop::forwardUnhandled(const InputEvent& event) {
  listeners_.notify(event);
}

bool Loop::wantsFrame() const { return frameRequested_ || (!ticks_.empty() && !world_.paused()); }

void Loop::turn(int waitMs) {
  events_.clear();
  window_->poll(events_, waitMs);
  events_.insert(events_.end(), queued_.begin(), queued_.end());
  queued_.clear();
  clock_.hold();
  turnWatchers_.notify(clock_.now(), events_);
  for (const auto& e : events_) inject(e);

  timers_.runDue();
  // Steps posted while these run wait for the next turn, so a step that posts itself
  // cannot keep the loop from drawing.
  for (auto n = posted_.size(); n > 0 && !posted_.empty(); --n) {
    auto step = std::move(posted_.front());
    posted_.pop_front();
    runGuarded("a posted step", step);
  }

  if (wantsFrame()) frame();
  clock_.release();
}

void Loop::frame() {
  frameRequested_ = false;
  TimePoint worldNow = world_.now();
  Duration worldDt = std::min(worldNow - lastWorld_, kLongestWorldStep);
  lastWorld_ = worldNow;
  if (!world_.paused() && worldDt > Duration::zero()) {
    ticks_.forEach([&](const auto& tick) { runGuarded("the world tick", [&] { tick(worldDt); }); });
  }
  float scale = window_->pixelScale();
  fonts_->setPixelScale(scale);
  if (scene_) scene_->build();
  canvas_->begin(scale, background_);
  if (scene_) scene_->paint(*canvas_, window_->logicalSize());
  window_->present();
  fonts_->endFrame();
  lastFrame_ = clock_.now();
  ++frames_;
}

int Loop::waitBudgetMs() const {
  if (!posted_.empty()) return 0;
  TimePoint now = clock_.now();
  std::optional<TimePoint> wake = timers_.nextDue();
  if (wantsFrame()) {
    if (window_->vsync()) return 0;  // presenting paces us
    TimePoint nextFrame = lastFrame_ + kFrameSpacing;
    wake = wake ? std::min(*wake, nextFrame) : nextFrame;
  }
  if (!wake) return -1;
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wake - now).count();
  return int(std::clamp<std::int64_t>(ms, 0, 1000 * 60));
}

void Loop::finishPosted(Duration budget) {
  // Wall time, not the loop's clock: it is the player who waits for the window to go.
  const auto end = std::chrono::steady_clock::now() + budget;
  while (!posted_.empty() && std::chrono::steady_clock::now() < end) {
    auto step = std::move(posted_.front());
    posted_.pop_front();
    runGuarded("a posted step", step);
  }
}

void Loop::run() {
  // The window appears with its first frame already drawn, never blank.
  requestFrame();
  turn(0);
  window_->show();
  requestFrame();
  while (!quitting_) turn(waitBudgetMs());
  finishPosted();
}

}  // namespace engine
