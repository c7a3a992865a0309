/*
 * Keeps a tree of owned components that is mounted, updated and drawn from parent to children.
 * Removal takes two steps inside a world: removeFromParent marks the component, updating and
 * drawing then pass it over, and flushRemovals later unmounts and destroys it. The split lets a
 * component remove itself or a sibling while a loop is still walking the children.
 */
#include "engine/world/component.h"

#include <algorithm>

#include "engine/world/world.h"

namespace engine::world {

Component::~Component() = default;

void Component::addChild(std::unique_ptr<Component> child) {
  Component& c = *child;
  c.parent_ = this;
  children_.push_back(std::move(child));
  if (world_) c.mountInto(*world_);
}

void Component::removeFromParent() {
  if (!parent_ || removing_) return;
  removing_ = true;
  // Without a world no tick comes to flush the mark, so the parent does it now, and this object is
  // destroyed before the call returns.
  if (!world_) parent_->flushRemovals();
}

Transform Component::localTransform() const {
  Transform t = Transform::translation(position.x, position.y);
  if (angle != 0) t = t * Transform::rotation(angle);
  // The anchor is the point that lands on position, and rotation turns around it. With size 10 by
  // 10, anchor (0.5, 0.5) and position (600, 400), the unrotated top-left corner lands at (595,
  // 395).
  t = t * Transform::translation(-anchor.x * size.width, -anchor.y * size.height);
  if (flipX) t = t * Transform::translation(size.width, 0) * Transform::scaling(-1, 1);
  return t;
}

Transform Component::absoluteTransform() const {
  Transform t = localTransform();
  for (const Component* p = parent_; p && p != world_; p = p->parent_) t = p->localTransform() * t;
  return t;
}

Point Component::absoluteCenter() const { return absoluteTransform().apply({size.width / 2, size.height / 2}); }

void Component::onGameResize(Size viewport) {
  for (auto& c : children_) c->onGameResize(viewport);
}

void Component::mountInto(World& world) {
  // Set before the hooks run, so that they can already reach the world.
  world_ = &world;
  if (!loaded_) {
    loaded_ = true;
    onLoad();
  }
  onMount();
  // Children added during onLoad/onMount are mounted by addChild already; the rest now.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (!children_[i]->world_) children_[i]->mountInto(world);
  }
}

void Component::unmount() {
  // Children go first; world_ stays set until onRemove is done, so that the hook can still use the
  // world.
  for (auto& c : children_) c->unmount();
  onRemove();
  if (world_) world_->forget(this);
  world_ = nullptr;
}

void Component::updateTree(double dt) {
  ProbedStep step(world_ ? world_->frameProbe() : nullptr, this, "update");
  update(dt);
  // By index: children may be added while the loop runs.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (!children_[i]->removing_) children_[i]->updateTree(dt);
  }
}

void Component::renderTree(Canvas& canvas) {
  ProbedStep step(world_ ? world_->frameProbe() : nullptr, this, "draw");
  canvas.save();
  canvas.transform(localTransform());
  render(canvas);
  renderChildren(canvas);
  canvas.restore();
}

void Component::renderChildren(Canvas& canvas) {
  // Priorities rarely change between frames, so the check is usually all it costs.
  auto byPriority = [](const auto& a, const auto& b) { return a->priority < b->priority; };
  if (!std::is_sorted(children_.begin(), children_.end(), byPriority)) {
    std::stable_sort(children_.begin(), children_.end(), byPriority);
  }
  if (std::any_of(children_.begin(), children_.end(), [](const auto& c) { return c->drawChildrenAmongSiblings; })) {
    renderMerged(canvas);
    return;
  }
  for (auto& c : children_) {
    if (!c->removing_) c->renderTree(canvas);
  }
}

// Members of a flagged group are sorted in with the group's siblings, so they are drawn outside
// the group's own renderTree and need its transform applied separately. With a group at priority
// 2, its member at 0 and a sibling at 1, the order is member, sibling, group.
void Component::renderMerged(Canvas& canvas) {
  drawOrder_.clear();
  for (auto& c : children_) {
    if (c->removing_) continue;
    drawOrder_.push_back(c.get());
    if (!c->drawChildrenAmongSiblings) continue;
    for (auto& member : c->children_) {
      if (!member->removing_) drawOrder_.push_back(member.get());
    }
  }
  // Stable: at equal priorities a group's members follow the group, in their own order.
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Component* a, const Component* b) {
    return a->priority < b->priority;
  });
  for (Component* c : drawOrder_) {
    if (c->parent_ == this && !c->drawChildrenAmongSiblings) {
      c->renderTree(canvas);
      continue;
    }
    canvas.save();
    if (c->parent_ == this) {
      // The group itself: its own drawing only, its members come in their places.
      canvas.transform(c->localTransform());
      ProbedStep step(world_ ? world_->frameProbe() : nullptr, c, "draw");
      c->render(canvas);
    } else {
      canvas.transform(c->parent_->localTransform());
      c->renderTree(canvas);
    }
    canvas.restore();
  }
}

void Component::flushRemovals() {
  auto gone = std::stable_partition(children_.begin(), children_.end(), [](const auto& c) { return !c->removing_; });
  for (auto it = gone; it != children_.end(); ++it) {
    if ((*it)->world_) (*it)->unmount();
  }
  // Moved out first, so that children_ is already whole when the destructors run at the end of
  // this function.
  std::vector<std::unique_ptr<Component>> removed(std::make_move_iterator(gone), std::make_move_iterator(children_.end()));
  children_.erase(gone, children_.end());
  for (auto& c : removed) {
    c->parent_ = nullptr;
    c->removing_ = false;
  }
  for (auto& c : children_) c->flushRemovals();
}

}  // namespace engine::world
