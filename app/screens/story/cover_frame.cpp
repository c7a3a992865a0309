/*
 * Supplies the pieces cover pages are composed from: a backdrop stack, a fade already running when
 * it is returned, and a box that settles its height before calling the page's builder.
 */
#include "screens/story/cover_frame.h"

#include <algorithm>

#include "engine/ui/boxes.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace orvanta {

using namespace engine::ui;

namespace {
constexpr float kBoxHeight = 400;
constexpr int kFadeMs = 500;
}  // namespace

ViewPtr coverBackground(ViewPtr page) {
  return stack({image("assets/images/cover.bmp", {.fit = Fit::cover}), std::move(page)}, Alignment::topLeft(), true);
}

std::shared_ptr<Animation> fadeIn(Ui& ui) {
  auto opacity = std::make_shared<Animation>(ui, 0.f);
  opacity->animateTo(1.f, engine::milliseconds(kFadeMs), Curve::easeOut);
  return opacity;
}

ViewPtr coverBox(std::function<ViewPtr(float width, float h)> build) {
  return byOrientation([build = std::move(build)](Orientation, engine::Size room) {
    // A room 720 high gives 400, one 320 high gives 320; the builder receives this clamped value.
    float h = std::min(kBoxHeight, room.height);
    return center(sized(std::nullopt, h, build(room.width, h)));
  });
}

}  // namespace orvanta
