// Component: one node of the field's scene tree.
//
// A component knows its parent and its children, nothing else. It has a box (position,
// size, anchor: the point of the box that sits at the position), an angle in radians
// (clockwise on screen), a horizontal mirror about its centre and a priority: siblings
// with higher priorities are drawn above lower ones, and priorities may change every
// frame. Children are placed relative to their parent's top-left corner.
//
// Lifecycle: onLoad (once, the first time it joins a world) → onMount (every time it
// joins) → update(dt) every frame → render → onRemove. Removal is deferred to the end of
// the world's frame, so a component may remove itself or others from any callback.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/input.h"
#include "engine/render/canvas.h"
#include "engine/render/geometry.h"

namespace engine::world {

class Camera;
class World;

// Where the position sits in the box, as fractions of the size.
struct Anchor {
  float x = 0;
  float y = 0;
  static constexpr Anchor topLeft() { return {0, 0}; }
  static constexpr Anchor center() { return {0.5f, 0.5f}; }
};

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Takes `child` under this component; it loads and mounts at once if this one is in a
  // world, or when this one joins a world later.
  template <class C>
  C& add(std::unique_ptr<C> child) {
    C& ref = *child;
    addChild(std::move(child));
    return ref;
  }
  void addChild(std::unique_ptr<Component> child);
  // Takes this component out of its parent at the end of the current frame.
  void removeFromParent();

  Component* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Component>>& children() const { return children_; }
  World* world() const { return world_; }
  bool isMounted() const { return world_ != nullptr; }
  bool isRemoving() const { return removing_; }

  Point position{};
  Size size{};
  Anchor anchor{};
  float angle = 0;
  bool flipX = false;
  int priority = 0;
  // A colour laid over what the component draws (sprites honour it).
  std::optional<Tint> tint{};
  // The children are drawn in the parent's order, among this component's siblings, each
  // by its own priority: a group whose members must be ordered by depth with things that
  // are not its members (walkers among the field's other walkers). Only one level deep:
  // a member's own children are drawn with it as usual.
  bool drawChildrenAmongSiblings = false;

  // Maps the component's own box coordinates (0..size) to its parent's coordinates.
  Transform localTransform() const;
  // Maps the component's own box coordinates to world coordinates.
  Transform absoluteTransform() const;
  // The centre of the box in world coordinates.
  Point absoluteCenter() const;

  // The game area changed; the default passes it on to the children.
  virtual void onGameResize(Size viewport);
  // Called on both sides every frame one of this component's hitboxes overlaps one of
  // `other`'s and at least one of the two is active.
  virtual void onCollision(Component& other) { (void)other; }
  // A key went down or up; `event.pressed` holds every key still held.
  virtual void onKeyEvent(const KeyEvent& event) { (void)event; }

  // The camera has moved, after every update of the frame: for components that asked the
  // world to follow the camera for them (World::followCamera) and place themselves by it.
  virtual void onCameraMoved(const Camera& camera) { (void)camera; }

  // Drags that start over the component reach it when this says so; points are in
  // screen coordinates.
  virtual bool handlesDrags() const { return false; }
  virtual void onDragStart(Point screen) { (void)screen; }
  virtual void onDragUpdate(Point screen) { (void)screen; }
  virtual void onDragEnd() {}
  virtual void onDragCancel() {}

 protected:
  virtual void onLoad() {}
  virtual void onMount() {}
  virtual void update(double dt) { (void)dt; }
  virtual void render(Canvas& canvas) { (void)canvas; }
  virtual void onRemove() {}

 private:
  friend class World;
  void mountInto(World& world);
  void unmount();
  void updateTree(double dt);
  void renderTree(Canvas& canvas);
  // The children, lowest priority first; a removed child is not drawn any more, also
  // while a paused world leaves it in the tree.
  void renderChildren(Canvas& canvas);
  // The children with the members of child groups merged in among them.
  void renderMerged(Canvas& canvas);
  // Drops children marked for removal, anywhere below this component.
  void flushRemovals();

  Component* parent_ = nullptr;
  World* world_ = nullptr;
  std::vector<std::unique_ptr<Component>> children_;
  std::vector<Component*> drawOrder_;  // kept between frames to avoid reallocating
  bool loaded_ = false;
  bool removing_ = false;
};

}  // namespace engine::world
