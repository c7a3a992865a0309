/*
 * Turns the names open on the world into overlay objects and the builders that draw them. sync()
 * drops outdated objects, makes new ones through makeFieldOverlay() and returns the builders;
 * find() sees what the last sync left. The builders hold plain pointers to objects owned by live_,
 * so they must not be called after a later sync() or clear() has dropped those objects.
 */
#include "screens/field/field_overlay.h"

#include "engine/ui/focus.h"
#include "screens/field/bag_dialog.h"
#include "screens/field/cant_pick_dialog.h"
#include "screens/field/dead_dialog.h"
#include "screens/field/field_tutorial_dialog.h"
#include "screens/field/health_bar_widget.h"
#include "screens/field/leave_field_dialog.h"
#include "screens/field/paused_veil.h"
#include "screens/field/summary_dialog.h"

namespace orvanta {

std::unique_ptr<FieldOverlay> makeFieldOverlay(const std::string& name, FieldScreen& screen) {
  if (name == "HealthBar") return std::make_unique<HealthBarWidget>(screen);
  if (name == "Tutorial") return std::make_unique<FieldTutorialDialog>(screen);
  if (name == "Leave") return std::make_unique<LeaveFieldDialog>(screen);
  if (name == "Bag") return std::make_unique<BagDialog>(screen);
  if (name == "Overload") return std::make_unique<CantPickDialog>(screen, true);
  if (name == "Overitem") return std::make_unique<CantPickDialog>(screen, false);
  if (name == "Summary") return std::make_unique<SummaryDialog>(screen);
  if (name == "Dead") return std::make_unique<DeadDialog>(screen);
  if (name == "Paused") return std::make_unique<PausedVeil>(screen);
  return nullptr;
}

engine::world::OverlayBuilders FieldOverlays::sync() {
  const OrvantaGame& game = screen_.game;
  // Compares opening numbers, not just names: a name reopened within one frame is still open, but
  // its number has moved on, say from 4 to 5, and the old object must go.
  std::erase_if(live_, [&](const auto& entry) { return game.overlayOpening(entry.first) != entry.second.opening; });
  engine::world::OverlayBuilders builders;
  for (const auto& name : game.overlays()) {
    auto it = live_.find(name);
    if (it == live_.end()) {
      auto overlay = makeFieldOverlay(name, screen_);
      // An unknown name gets no builder and is not remembered, so the next sync tries it again.
      if (!overlay) continue;
      it = live_.emplace(name, Live{game.overlayOpening(name), std::move(overlay)}).first;
    }
    // Each overlay keeps the keyboard's focus among its own buttons while it is the
    // latest one up that has any.
    builders.emplace(name, [overlay = it->second.overlay.get()] { return engine::ui::focusGroup(overlay->build()); });
  }
  return builders;
}

FieldOverlay* FieldOverlays::find(const std::string& name) const {
  auto it = live_.find(name);
  return it == live_.end() ? nullptr : it->second.overlay.get();
}

}  // namespace orvanta
