/*
 * Runs a component tree as a game world. After start has mounted the tree, each tick moves time,
 * timers, components, camera, collisions and removals on in that order, and renderFrame draws the
 * result through the camera. Pausing stops the tick but not drawing, keys or drags. The camera
 * followers and the drag target are plain pointers into the tree, which forget clears as a
 * component is unmounted.
 */
#include "engine/world/world.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine::world {

World::World(Images& images) : images_(images) {}

World::~World() {
  // Done here in the body because unmounting calls forget, which needs the members that are
  // destroyed after it.
  unmountAll();
  // The copies made for this world (each piece of trash turned to its own angle, each
  // sprite at its size) are of little use to the next one: they go with it, so that a long
  // game holds one day's copies and not those of every day before.
  images_.forgetCopies();
}

void World::unmountAll() {
  // Components may still reach the world (hitboxes unregister) while they go.
  for (auto& c : children()) {
    if (c->isMounted()) c->unmount();
  }
}

void World::start(Size viewport) {
  if (started()) return;
  viewport_ = viewport;
  // The size is told before mounting, so that components added before the start know the viewport
  // when onLoad runs.
  onGameResize(viewport);
  mountInto(*this);
  // Look at the followed component from the first frame on.
  updateCamera();
}

void World::resize(Size viewport) {
  viewport_ = viewport;
  onGameResize(viewport);
}

void World::tick(double dt) {
  // Tested once per tick: a timer or component that pauses the world still lets the rest of this
  // tick run.
  if (paused_ || !started()) return;
  time_.now_ += std::chrono::duration_cast<Duration>(std::chrono::duration<double>(dt));
  {
    ProbedStep step(probe_, nullptr, "timers");
    timers_.runDue();
  }
  updateTree(dt);
  {
    ProbedStep step(probe_, nullptr, "camera");
    // After the update, so that the camera sees where its target moved in this tick.
    updateCamera();
  }
  {
    ProbedStep step(probe_, nullptr, "collisions");
    collisions_.run();
  }
  {
    ProbedStep step(probe_, nullptr, "removals");
    // Last, so that components marked by timers, updates or collisions still exist until the other
    // steps are done.
    flushRemovals();
  }
  ++frames_;
}

void World::renderFrame(Canvas& canvas) {
  if (!started()) return;
  ProbedStep step(probe_, this, "draw");
  Point topLeft = camera_.topLeft(viewport_);
  canvas.save();
  canvas.translate(-topLeft.x, -topLeft.y);
  // The world's own box is the origin: draw its tree without its own transform.
  render(canvas);
  renderChildren(canvas);
  canvas.restore();
}

Point World::toWorld(Point screen) const { return screen + camera_.topLeft(viewport_); }

void World::keyEvent(const KeyEvent& event) {
  if (!started()) return;
  // Depth first over a snapshot of the tree: handlers may add or remove components.
  std::vector<Component*> all;
  std::vector<Component*> stack{this};
  while (!stack.empty()) {
    Component* c = stack.back();
    stack.pop_back();
    if (c != this) all.push_back(c);
    // Pushed in reverse, so that the children come off the stack in their own order.
    for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) stack.push_back(it->get());
  }
  for (Component* c : all) {
    if (!c->isRemoving()) c->onKeyEvent(event);
  }
}

// Searches the whole tree and compares priorities across parents, not just among siblings. At
// equal priority the one visited later wins: with 2, 5 and 5 under the point, the third is taken.
Component* World::dragTargetAt(Component& c, Point worldPoint, Component* best) {
  for (auto& child : c.children()) {
    Component& k = *child;
    if (k.isRemoving()) continue;
    if (k.handlesDrags()) {
      Point local = k.absoluteTransform().inverse().apply(worldPoint);
      bool inside = local.x >= 0 && local.y >= 0 && local.x < k.size.width && local.y < k.size.height;
      if (inside && (!best || k.priority >= best->priority)) best = &k;
    }
    best = dragTargetAt(k, worldPoint, best);
  }
  return best;
}

void World::dragStart(Point screen) {
  if (!started()) return;
  if (dragTarget_) dragTarget_->onDragCancel();
  dragTarget_ = dragTargetAt(*this, toWorld(screen), nullptr);
  if (dragTarget_) dragTarget_->onDragStart(screen);
}

void World::dragUpdate(Point screen) {
  if (dragTarget_) dragTarget_->onDragUpdate(screen);
}

void World::dragEnd() {
  // Cleared before the callback, so that a handler which starts another drag does not have its new
  // target wiped afterwards.
  Component* target = std::exchange(dragTarget_, nullptr);
  if (target) target->onDragEnd();
}

void World::dragCancel() {
  Component* target = std::exchange(dragTarget_, nullptr);
  if (target) target->onDragCancel();
}

void World::updateCamera() {
  camera_.update();
  for (Component* c : cameraFollowers_) c->onCameraMoved(camera_);
}

void World::followCamera(Component& component) {
  // A second registration adds no second entry, but the component is told the camera's current
  // state again.
  if (std::find(cameraFollowers_.begin(), cameraFollowers_.end(), &component) == cameraFollowers_.end()) {
    cameraFollowers_.push_back(&component);
  }
  component.onCameraMoved(camera_);
}

void World::forget(Component* component) {
  std::erase(cameraFollowers_, component);
  if (dragTarget_ == component) dragTarget_ = nullptr;
  if (camera_.target() == component) camera_.follow(nullptr);
}

Timer World::every(Duration period, std::function<void(std::int64_t)> fn) { return timers_.every(period, std::move(fn)); }
Timer World::after(Duration delay, std::function<void()> fn) { return timers_.after(delay, std::move(fn)); }
Timer World::afterRealTime(Duration delay, std::function<void()> fn) {
  // Without real timers the delay falls back to the world's own, which stand still during a pause.
  return (realTimers_ ? *realTimers_ : timers_).after(delay, std::move(fn));
}
Timer World::everyRealTime(Duration period, std::function<void(std::int64_t)> fn) {
  return (realTimers_ ? *realTimers_ : timers_).every(period, std::move(fn));
}

void World::pause() {
  if (paused_) return;
  paused_ = true;
  if (pauseListener_) pauseListener_(true);
}

void World::resume() {
  if (!paused_) return;
  paused_ = false;
  if (pauseListener_) pauseListener_(false);
}

void World::addOverlay(const std::string& name) {
  if (hasOverlay(name)) return;
  overlays_.push_back(name);
  // Reopening a closed overlay gives it a new number, so one opening can be told from the next;
  // overlayOpening gives 0 while it is closed.
  openings_[name] = ++lastOpening_;
  if (overlayListener_) overlayListener_();
}

void World::removeOverlay(const std::string& name) {
  auto it = std::find(overlays_.begin(), overlays_.end(), name);
  if (it == overlays_.end()) return;
  overlays_.erase(it);
  openings_.erase(name);
  if (overlayListener_) overlayListener_();
}

std::uint64_t World::overlayOpening(const std::string& name) const {
  auto it = openings_.find(name);
  return it == openings_.end() ? 0 : it->second;
}

bool World::hasOverlay(const std::string& name) const {
  return std::find(overlays_.begin(), overlays_.end(), name) != overlays_.end();
}

}  // namespace engine::world
