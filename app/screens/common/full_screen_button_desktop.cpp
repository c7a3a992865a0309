/*
 * Offers no button here; callers get null and must allow for it.
 */
#include "screens/common/full_screen_button.h"

namespace orvanta {

engine::ui::ViewPtr fullScreenButton() { return nullptr; }

}  // namespace orvanta
