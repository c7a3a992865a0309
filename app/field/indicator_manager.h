// IndicatorManager: the off-screen arrows of a field day. It watches an ordered list of
// targets (the portal, the building blocks) and, every tenth frame, gives each target that
// wants one an arrow (IndicatorComponent) and takes the arrows of targets back on screen
// away, in the order of the list. Between passes nothing changes, so an arrow may linger
// for up to ten frames after its target comes into view.
#pragma once

#include <map>
#include <vector>

#include "engine/world/component.h"
#include "field/indicatable.h"
#include "field/indicator_component.h"

namespace orvanta {

class IndicatorManager final : public engine::world::Component {
 public:
  // Frames between two passes over the targets.
  static constexpr int passEvery = 10;

  explicit IndicatorManager(std::vector<const Indicatable*> targets) : targets_(std::move(targets)) {}

  const std::vector<const Indicatable*>& targets() const { return targets_; }
  // The arrow shown for a target key, or null.
  const IndicatorComponent* indicatorFor(GlobalKey key) const;
  std::size_t indicatorCount() const { return indicators_.size(); }

  // A new target (a block dropped from the bag); it is looked at from the next pass on.
  void addTarget(const Indicatable& target);
  // Takes every target with `key` off the list, and its arrow off the screen: the target
  // is about to leave the world, and an arrow must not point at where it was.
  void removeComponent(GlobalKey key);

 protected:
  void update(double dt) override;

 private:
  void removeIndicator(GlobalKey key);

  std::vector<const Indicatable*> targets_;
  std::map<GlobalKey, IndicatorComponent*> indicators_;
  int frameCounter_ = 0;
};

}  // namespace orvanta
