/*
 * Keeps the map of shown arrows in step with what the targets ask for. The world owns the arrows;
 * the map only points at them, so both are updated together.
 */
#include "field/indicator_manager.h"

#include <algorithm>

#include "engine/world/world.h"

namespace orvanta {

GlobalKey newGlobalKey() {
  static GlobalKey next = 0;
  return ++next;
}

const IndicatorComponent* IndicatorManager::indicatorFor(GlobalKey key) const {
  auto it = indicators_.find(key);
  return it == indicators_.end() ? nullptr : it->second;
}

void IndicatorManager::addTarget(const Indicatable& target) { targets_.push_back(&target); }

void IndicatorManager::removeComponent(GlobalKey key) {
  std::erase_if(targets_, [key](const Indicatable* t) { return t->globalKey() == key; });
  removeIndicator(key);
}

void IndicatorManager::removeIndicator(GlobalKey key) {
  auto it = indicators_.find(key);
  if (it == indicators_.end()) return;
  // Done while the map entry still exists, since the entry holds the pointer to the arrow.
  it->second->removeFromParent();
  indicators_.erase(it);
}

void IndicatorManager::update(double) {
  // The counter starts at 0, so the first pass comes on the 11th update; later ones restart from
  // 1, which makes them exactly ten updates apart.
  if (frameCounter_ < passEvery) {
    ++frameCounter_;
    return;
  }
  for (const Indicatable* target : targets_) {
    GlobalKey key = target->globalKey();
    bool shown = indicators_.contains(key);
    if (!target->isActive() && !shown) {
      indicators_[key] = &world()->add(std::make_unique<IndicatorComponent>(*target));
    } else if (target->isActive() && shown) {
      removeIndicator(key);
    }
  }
  frameCounter_ = 1;
}

}  // namespace orvanta
