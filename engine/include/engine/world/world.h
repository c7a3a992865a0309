// World: the root of a component tree and the services the field's components use —
// the viewport and its resize notifications, the camera, collisions, keyboard and drag
// delivery, repeating timers on world time, named overlays and pause/resume.
//
// A game derives from World, builds its roster in onLoad and is run by a game view
// (game_view.h), which sizes it, ticks it every frame and draws it. While paused the
// world is still drawn, but it does not update: world timers, animations and per-frame
// counters stand still. Delays on the loop's real-time timers run on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/images.h"
#include "engine/runtime/timers.h"
#include "engine/world/camera.h"
#include "engine/world/collisions.h"
#include "engine/world/component.h"
#include "engine/world/frame_probe.h"

namespace engine::world {

class World : public Component {
 public:
  explicit World(Images& images);
  ~World() override;

  Images& images() { return images_; }
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  CollisionDetection& collisions() { return collisions_; }

  // The first size: sets the viewport, then loads the world and mounts its tree. Later
  // sizes go through resize().
  void start(Size viewport);
  bool started() const { return isMounted(); }
  void resize(Size viewport);
  Size viewport() const { return viewport_; }

  // One frame of `dt` seconds: timers, every component's update, the camera, collisions,
  // then deferred removals. Does nothing while paused.
  void tick(double dt);
  // Draws the tree as the camera sees it, into a screen of the viewport's size.
  void renderFrame(Canvas& canvas);

  void keyEvent(const KeyEvent& event);
  // Drags in screen coordinates; the start picks the highest drag-handling component
  // under the point.
  void dragStart(Point screen);
  void dragUpdate(Point screen);
  void dragEnd();
  void dragCancel();

  // Timers on world time: they stand still while the world is paused.
  Timer every(Duration period, std::function<void(std::int64_t)> fn);
  Timer after(Duration delay, std::function<void()> fn);
  // A delay in real time, which runs on while the world is paused (a refused pickup waits
  // out its notice even behind a pausing dialog). The game view lends the world the loop's
  // timers; a world driven by hand (a benchmark) has only its own time.
  Timer afterRealTime(Duration delay, std::function<void()> fn);
  // A periodic timer in real time (an explosion's warning glows on behind a pause).
  Timer everyRealTime(Duration period, std::function<void(std::int64_t)> fn);
  void setRealTimers(Timers* timers) { realTimers_ = timers; }
  std::uint64_t frames() const { return frames_; }

  void pause();
  void resume();
  bool paused() const { return paused_; }
  // Told when pause() or resume() changes the state (the game view lets the loop rest).
  void setPauseListener(std::function<void(bool paused)> listener) { pauseListener_ = std::move(listener); }

  // Overlays shown above the world by name, in the order they were added. A game may
  // refuse to open one (a game that is over opens nothing more).
  virtual void addOverlay(const std::string& name);
  void removeOverlay(const std::string& name);
  bool hasOverlay(const std::string& name) const;
  const std::vector<std::string>& overlays() const { return overlays_; }
  // Which opening of `name` is up (0 when it is closed): every opening has a number of its
  // own, so whoever keeps something for an overlay can tell a name that was closed and
  // opened again since it last looked from one that stayed open.
  std::uint64_t overlayOpening(const std::string& name) const;
  void setOverlayListener(std::function<void()> listener) { overlayListener_ = std::move(listener); }

  // World coordinates of a screen point.
  Point toWorld(Point screen) const;

  // Tells `component` every time the camera has moved (each frame, after the updates;
  // see Component::onCameraMoved), so that what it places by the screen sits there in
  // the very frame the screen shows. Until it leaves the world.
  void followCamera(Component& component);

  // A component left the world (the drag stops reaching it).
  void forget(Component* component);

  // Told where each frame goes, until set to null; the probe outlives its use here.
  void setFrameProbe(FrameProbe* probe) { probe_ = probe; }
  FrameProbe* frameProbe() const { return probe_; }

 protected:
  // Takes every component out of the world, each told by its onRemove. The world does so
  // as it goes; a world whose components reach its own members on their way out does it
  // first, in its own destructor, while those members still live.
  void unmountAll();

 private:
  class WorldTime final : public ClockSource {
   public:
    TimePoint now() const override { return now_; }
    TimePoint now_{};
  };
  Component* dragTargetAt(Component& c, Point worldPoint, Component* best);
  void updateCamera();

  Images& images_;
  Camera camera_;
  CollisionDetection collisions_;
  WorldTime time_;
  Timers timers_{time_};
  Timers* realTimers_ = nullptr;
  Size viewport_{};
  std::uint64_t frames_ = 0;
  bool paused_ = false;
  std::function<void(bool)> pauseListener_;
  std::vector<std::string> overlays_;
  std::map<std::string, std::uint64_t> openings_;
  std::uint64_t lastOpening_ = 0;
  std::function<void()> overlayListener_;
  Component* dragTarget_ = nullptr;
  std::vector<Component*> cameraFollowers_;
  FrameProbe* probe_ = nullptr;
};

}  // namespace engine::world
