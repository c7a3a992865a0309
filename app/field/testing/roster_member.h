// For tests: the one member of a field day's roster of a given kind.
#pragma once

#include <stdexcept>

#include "field/orvanta_game.h"

namespace orvanta {

template <class C>
C& rosterMember(OrvantaGame& game) {
  for (const auto& c : game.provider()->children()) {
    if (auto* found = dynamic_cast<C*>(c.get())) return *found;
  }
  throw std::logic_error("not on the roster");
}

}  // namespace orvanta
