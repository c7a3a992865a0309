/*
 * Runs the engine without a visible window, on a clock moved by hand, and plays the user: it
 * injects input, turns the loop and reads back what is shown. Input goes through send(), which
 * settles the loop afterwards, so a test sees the outcome as soon as the call returns. Lookups by
 * text settle first too, then search the Ui's views by label. closeWindow() goes around send() to
 * put several events into one turn.
 */
#include "engine/testing/harness.h"

#include <SDL.h>

#include <stdexcept>
#include <unordered_map>

namespace engine::testing {

namespace {
constexpr Duration kFrame = std::chrono::microseconds(16667);
}

Harness::Harness(HarnessOptions options) {
  loop_ = std::make_unique<Loop>(
      Window::open({.width = options.width, .height = options.height, .headless = true, .headlessScale = options.pixelScale}).value(),
      Assets::fromProgram(), clock_);
  ui_ = std::make_unique<ui::Ui>(*loop_);
  settle();
}

Harness::~Harness() {
  // The Ui refers to the loop and, as it goes, cancels its timers and takes itself off as the
  // loop's scene, so the loop must still be there.
  ui_.reset();
  loop_.reset();
}

void Harness::settle() {
  // Each turn may rebuild, which may want one more frame; a few rounds always settle.
  auto turn = [this] {
    clock_.advance(turnStep_);
    loop_->turn(0);
  };
  // Between one and five turns in all: up to four while a frame is wanted, then one regardless.
  // Something that asks for frames without end cannot hang a test here.
  for (int i = 0; i < 4 && loop_->wantsFrame(); ++i) turn();
  turn();
}

void Harness::advance(int ms) {
  TimePoint end = clock_.now() + milliseconds(ms);
  while (true) {
    TimePoint next = clock_.now() + kFrame;
    // A step ends early at the next due timer, so that the turn happens at the timer's own time;
    // an overdue one gets a turn without the clock moving. With no timers, 40 ms takes turns at
    // 16.667, 33.334 and 40 ms.
    if (auto due = loop_->timers().nextDue(); due && *due < next) next = std::max(*due, clock_.now());
    if (next > end) next = end;
    clock_.setNow(next);
    loop_->turn(0);
    if (clock_.now() >= end) break;
  }
  settle();
}

void Harness::resize(int width, int height) {
  loop_->window().resize(width, height);
  send(ResizeEvent{});
}

const ui::View* Harness::topmost(std::string_view text) {
  settle();
  const ui::View* found = nullptr;
  ui_->visit([&](const ui::View& v) {
    // The first match is the topmost, since visit() starts with the message, goes down through the
    // dialogs and ends with the screen. The pointer is into the current tree, so it should not be
    // kept across another build.
    if (!found && v.label() == text) found = &v;
  });
  return found;
}

std::optional<Rect> Harness::find(std::string_view text) {
  const ui::View* found = topmost(text);
  return found ? std::optional(found->screenRect()) : std::nullopt;
}

Rect Harness::rectOf(std::string_view text) {
  auto r = find(text);
  if (!r) throw std::runtime_error("nothing on screen shows \"" + std::string(text) + "\"");
  return *r;
}

Rect Harness::laidOutRectOf(std::string_view text) {
  const ui::View* found = topmost(text);
  if (!found) throw std::runtime_error("nothing on screen lays out \"" + std::string(text) + "\"");
  std::unordered_map<const ui::View*, const ui::View*> parents;
  ui_->visit([&](const ui::View& v) {
    for (const auto& child : v.children()) parents[child.get()] = &v;
  });
  Point at{0, 0};
  // Sums the offsets up to the root, which has no entry in `parents` and so ends the climb:
  // offsets of {10, 20} and {5, 5} give {15, 25}.
  for (const ui::View* v = found; v; v = parents.contains(v) ? parents.at(v) : nullptr) at = at + v->offset();
  return {at.x, at.y, found->size().width, found->size().height};
}

TextStyle Harness::styleOf(std::string_view text) {
  const ui::View* found = topmost(text);
  const TextStyle* style = found ? found->textStyle() : nullptr;
  if (!style) throw std::runtime_error("nothing on screen sets \"" + std::string(text) + "\" as text");
  return *style;
}

void Harness::tap(std::string_view text) { tapAt(rectOf(text).center()); }

void Harness::tapAt(Point p) {
  pointerDown(p);
  pointerUp(p);
}

void Harness::pointerDown(Point p) { send(PointerEvent{PointerPhase::down, p.x, p.y}); }
void Harness::pointerMove(Point p) { send(PointerEvent{PointerPhase::move, p.x, p.y}); }
void Harness::pointerUp(Point p) { send(PointerEvent{PointerPhase::up, p.x, p.y}); }

void Harness::drag(Point from, Point to, int steps) {
  pointerDown(from);
  // At least one move, so the pointer reaches `to` before it is released. From x 0 to 100 in 4
  // steps it stops at 25, 50, 75 and 100.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    float t = float(i) / float(steps);
    pointerMove(from + (to - from) * t);
    advance(16);
  }
  pointerUp(to);
}

void Harness::wheel(Point at, float dx, float dy) { send(WheelEvent{at.x, at.y, dx, dy}); }

void Harness::type(std::string_view utf8) { send(TextInputEvent{std::string(utf8)}); }

void Harness::keyDown(Key key) {
  // Changed before sending: the event's set includes the key on its way down and lacks it on its
  // way up.
  pressed_.insert(key);
  send(KeyEvent{key, true, pressed_});
}

void Harness::keyUp(Key key) {
  pressed_.erase(key);
  send(KeyEvent{key, false, pressed_});
}

void Harness::press(Key key) {
  keyDown(key);
  keyUp(key);
}

void Harness::send(const InputEvent& e) {
  loop_->inject(e);
  settle();
}

void Harness::closeWindow(const std::vector<InputEvent>& sameTurn) {
  // No settle() in between, so these events and the close request are all handled by the one turn
  // below.
  for (const auto& e : sameTurn) loop_->inject(e);
  loop_->inject(CloseRequest{});
  loop_->turn(0);
  loop_->finishPosted();
}

Picture Harness::screenshot() {
  loop_->requestFrame();
  settle();
  std::optional<Picture> p = Picture::of(loop_->window().surface());
  if (!p) throw std::runtime_error(std::string("cannot read the screen: ") + SDL_GetError());
  return std::move(*p);
}

}  // namespace engine::testing
