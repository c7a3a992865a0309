/*
 * Spells every field in declaration order on one line, the form operator<< and so failed test
 * comparisons print.
 */
#include "tower_state.h"

#include "core/text_form.h"

namespace orvanta {

std::string TowerState::toString() const {
  return "TowerState(rotation: " + text::of(rotation) + ", towerBuilt: " + text::of(towerBuilt) +
         ", blocks: " + text::of(blocks) + ", valid: " + text::of(valid) +
         ", notvalid: " + text::of(notvalid) + ", isFinish: " + text::of(isFinish) + ")";
}

}  // namespace orvanta
