/*
 * Renders a tower event as text by visiting its variant with one call operator for each kind of
 * event.
 */
#include "tower_event.h"

#include "core/text_form.h"

namespace orvanta {

namespace {

// std::visit needs an overload for every alternative, so a new event kind does not compile until
// it has one here.
struct Printer {
  using E = TowerEvent;
  std::string operator()(const E::UpdatePosition& e) const {
    return "TowerEvent.updatePosition(column: " + text::of(e.column) +
           ", index: " + text::of(e.index) + ")";
  }
  std::string operator()(const E::Rotate&) const { return "TowerEvent.rotate()"; }
  std::string operator()(const E::Accept& e) const {
    return "TowerEvent.accept(index: " + text::of(e.index) + ")";
  }
  std::string operator()(const E::Cancel&) const { return "TowerEvent.cancel()"; }
};

}  // namespace

std::string TowerEvent::toString() const { return std::visit(Printer{}, value); }

}  // namespace orvanta
