/*
 * Builds the state's text form, printing null for a game that is absent.
 */
#include "global_state.h"

#include "text_form.h"

namespace orvanta {

std::string GlobalState::toString() const {
  return "GlobalState(stage: " + text::of(stage) + ", gameContent: " +
         (gameContent ? gameContent->toString() : "null") + ")";
}

}  // namespace orvanta
