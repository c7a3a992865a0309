// PausedVeil ("Paused"): the veil over the paused field. It dims the field and shows
// "Paused" with the sound levels — music and effects, a step down or up at a time, and
// mute — "Full screen" where the platform needs a button for it (the browser), and
// "Resume". A tap on the veil outside the panel resumes too. Changing a level
// is heard at once and remembered for the next start.
#pragma once

#include "screens/field/field_overlay.h"

namespace orvanta {

class PausedVeil final : public FieldOverlay {
 public:
  explicit PausedVeil(FieldScreen& screen);
  engine::ui::ViewPtr build() override;

 private:
  void resume();

  FieldScreen& screen_;
  engine::Subscription levels_;
};

}  // namespace orvanta
