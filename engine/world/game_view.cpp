#include "engine/world/game_view.h"

#include <vector>

#include "engine/ui/layout.h"

namespace engine::world {

namespace {

// Sizes the world to its space, draws it, and turns a press into a world drag.
class WorldView final : public ui::View {
 public:
  explicit WorldView(World& world) : world_(world) {}

  bool press(Point local) override {
    world_.dragStart(local);
    return true;
  }
  bool followsPress() const override { return true; }
  bool hitsOwnBox() const override { return true; }
  // The arrows walk the player while the world runs; over a paused world they are the
  // focus's, among the buttons of the dialog that paused it.
  bool takesArrowKeys() const override { return !world_.paused(); }
  // The world follows which keys are held, so it hears every key that comes this far, but
  // takes none: the keys for every screen (full screen, mute) still work over it.
  bool key(const ControlEvent& event) override {
    if (const auto* key = std::get_if<KeyEvent>(&event)) world_.keyEvent(*key);
    return false;
  }
  void pressMove(Point local) override { world_.dragUpdate(local); }
  void release(bool) override { world_.dragEnd(); }
  void cancelPress() override { world_.dragCancel(); }

 protected:
  Size performLayout(const ui::Constraints& c, ui::LayoutContext&) override {
    Size s = c.biggest();
    if (!world_.started()) {
      world_.start(s);
    } else if (world_.viewport() != s) {
      world_.resize(s);
    }
    return s;
  }
  void paint(Canvas& canvas) override {
    canvas.save();
    canvas.clip({0, 0, size_.width, size_.height});
    world_.renderFrame(canvas);
    canvas.restore();
  }

 private:
  World& world_;
};

}  // namespace

GameHost::GameHost(ui::Ui& ui, World& world) : ui_(ui), world_(world) {
  Loop& loop = ui.loop();
  tick_ = loop.onWorldTick([this](Duration dt) { world_.tick(toSeconds(dt)); });
  world.setPauseListener([this](bool paused) {
    // A paused world is still drawn, but needs no frames of its own.
    if (paused) {
      ui_.loop().world().pause();
    } else {
      ui_.loop().world().resume();
    }
    ui_.requestFrame();
  });
  world.setOverlayListener([this] { ui_.markNeedsBuild(); });
  world.setRealTimers(&loop.timers());
  if (world.paused()) ui_.loop().world().pause();
}

GameHost::~GameHost() {
  world_.setPauseListener({});
  world_.setOverlayListener({});
  world_.setRealTimers(nullptr);
  ui_.loop().world().resume();
}

ui::ViewPtr GameHost::view(const OverlayBuilders& builders) {
  std::vector<ui::ViewPtr> layers{std::make_shared<WorldView>(world_)};
  for (const auto& name : world_.overlays()) {
    auto it = builders.find(name);
    if (it != builders.end()) layers.push_back(it->second());
  }
  return ui::stack(std::move(layers), ui::Alignment::topLeft(), true);
}

}  // namespace engine::world
