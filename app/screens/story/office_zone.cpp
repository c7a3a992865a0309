/*
 * Runs a short dialogue for the screen that owns it. The zone cannot rebuild itself, so tapped()
 * first moves index_ and then calls redraw_, after which build() reads the new line. The last line
 * calls finished_ instead, and index_ stays on it.
 */
#include "screens/story/office_zone.h"

#include <utility>

#include "engine/ui/boxes.h"
#include "screens/story/speech_scene.h"

namespace orvanta {

using namespace engine::ui;

const std::array<OfficeZone::Line, 5> OfficeZone::script{{
    {"officeboy", "Hello "},
    {"richman", "Hi, how are you doing?"},
    {"officeboy", "I would like to report that our previous place to ship the garbage is saturated."},
    {"richman", "It is ok. Let find another place to ship our garbage."},
    {"richman", "Just give them $10 dollar and ask them to build a tower. The people will handle all garbage we shipped."},
}};

namespace {
// The portraits are small pictures shown at 1/0.3 of their pixel size.
constexpr float kPortraitScale = 0.3f;
}  // namespace

OfficeZone::OfficeZone(std::string playerName, std::function<void()> redraw, std::function<void()> finished)
    : playerName_(std::move(playerName)), redraw_(std::move(redraw)), finished_(std::move(finished)) {}

std::string OfficeZone::lineText() const {
  std::string line(script[static_cast<std::size_t>(index_)].text);
  // Only the first line takes the name: "Hello " with the player "Ann" reads "Hello Ann". The name
  // is added as it is, so the script entry has to keep its trailing space.
  return index_ == 0 ? line + playerName_ : line;
}

void OfficeZone::tapped() {
  if (index_ + 1 < static_cast<int>(script.size())) {
    ++index_;
    redraw_();
  } else if (!done_) {
    // The music starts once, however fast the player taps while it gets going.
    done_ = true;
    finished_();
  }
}

ViewPtr OfficeZone::build() {
  std::string speaker(script[static_cast<std::size_t>(index_)].speaker);
  std::string portrait = "assets/images/" + speaker + ".png";
  // The tap action captures `this`, so the zone must outlive the views it builds.
  return speechScene({.background = "assets/images/office.jpg",
                      .text = lineText(),
                      .portrait = [portrait](engine::Size) { return image(portrait, {.scale = kPortraitScale}); },
                      .portraitRight = speaker == "officeboy"},
                     [this] { tapped(); });
}

}  // namespace orvanta
