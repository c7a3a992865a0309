/*
 * Shows a timed sequence of messages, each a photograph with text over it. play() resets three
 * shared animations and starts two timers, one for the text and one that opens the gate for taps;
 * build() only wires those animations into views, and the painting code reads their values at each
 * draw. tapped() does nothing until ready_ is set, then either steps to the next message and calls
 * play() again or sends the change to the wallet stage.
 */
#include "screens/story/message_zone.h"

#include <string>
#include <utility>

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace orvanta {

using namespace engine::ui;

const std::array<MessageZone::Message, 5> MessageZone::messages{{
    {"shipping", "Garbage is often shipped to developing countries for disposal everyday"},
    {"pollution", "Contributing to environmental and health problems for local communities"},
    {"suffer", "The people living in these communities are struggling to survive."},
    {"lesswaste", "Stop waste trade!\nReduce your waste!"},
    {"", "The end"},
}};

namespace {

constexpr float kTextMaxWidth = 500;
constexpr float kTextInset = 16;
constexpr float kMaxZoom = 0.2f;

// The photograph, darkened, as big as the window needs on its tighter side (so it always
// covers it), scaled about the window's centre and drawn at the given opacity.
ViewPtr photograph(std::string asset, std::shared_ptr<Animation> opacity, std::shared_ptr<Animation> zoom) {
  // The shared pointers are captured by value, so the painter keeps both animations alive for as
  // long as the view exists.
  return painted([asset = std::move(asset), opacity, zoom](engine::Canvas& canvas, engine::Size room) {
    // An empty room has nothing to draw, and a zero height would break the division below.
    if (room.width <= 0 || room.height <= 0) return;
    const float roomAspect = room.width / room.height;
    // The picture is wider in shape than the room, so it matches the height and overflows
    // sideways; otherwise it matches the width. A 1000 x 1000 room gives about 1499 x 1000, a 2000
    // x 1000 room about 2000 x 1334.
    engine::Size picture = MessageZone::imageAspect > roomAspect
                               ? engine::Size{room.height * MessageZone::imageAspect, room.height}
                               : engine::Size{room.width, room.width / MessageZone::imageAspect};
    // Halfway through the zoom, at 0.5, the scale is 1 + 0.2 * 0.5 = 1.1.
    const float scale = 1 + kMaxZoom * zoom->value();
    canvas.save();
    // The origin moves to the room's centre before scaling, and the picture is drawn around that
    // origin, so the zoom leaves the centre in place.
    canvas.translate(room.width / 2, room.height / 2);
    canvas.scale(scale, scale);
    canvas.drawImage(asset, {-picture.width / 2, -picture.height / 2, picture.width, picture.height},
                     {.opacity = opacity->value(),
                      .tint = engine::Tint{.color = engine::colors::black, .opacity = 0.38f, .mode = engine::TintMode::darken}});
    canvas.restore();
  });
}

}  // namespace

MessageZone::MessageZone(Ui& ui, GlobalMachine& machine, std::function<void()> redraw)
    : ui_(ui),
      machine_(machine),
      redraw_(std::move(redraw)),
      backgroundOpacity_(std::make_shared<Animation>(ui, 0.f)),
      zoom_(std::make_shared<Animation>(ui, 0.f)),
      textOpacity_(std::make_shared<Animation>(ui, 0.f)) {
  play();
}

// Both timer callbacks capture `this`, so neither may fire after the zone is gone.
MessageZone::~MessageZone() {
  showText_.cancel();
  makeReady_.cancel();
}

void MessageZone::play() {
  // A tap is accepted after 3000 ms but the zoom runs for 4000, so the previous zoom may still be
  // under way and has to start again from 0.
  zoom_->set(0);
  zoom_->animateTo(1, engine::milliseconds(zoomMs));
  backgroundOpacity_->set(0);
  backgroundOpacity_->animateTo(1, engine::milliseconds(fadeMs));
  textOpacity_->set(0);
  showText_.cancel();
  makeReady_.cancel();
  auto& timers = ui_.loop().timers();
  showText_ = timers.after(engine::milliseconds(textAfterMs),
                           [this] { textOpacity_->animateTo(1, engine::milliseconds(fadeMs)); });
  makeReady_ = timers.after(engine::milliseconds(readyAfterMs), [this] {
    ready_ = true;
    redraw_();
  });
}

void MessageZone::tapped() {
  if (!ready_) return;
  if (index_ + 1 < static_cast<int>(messages.size())) {
    // play() leaves ready_ alone, so it is cleared here; otherwise the new message could be
    // skipped at once.
    ready_ = false;
    ++index_;
    play();
    redraw_();
  } else if (!done_) {
    // The stage change replaces the page; a second tap before that sends nothing more.
    done_ = true;
    machine_.add(GlobalEvent::changeStage(GameStage::wallet));
  }
}

ViewPtr MessageZone::build() {
  const Message& message = messages[static_cast<std::size_t>(index_)];
  std::vector<ViewPtr> layers;
  // The last message names no image, so its text is the only layer.
  if (!message.image.empty()) {
    layers.push_back(photograph("assets/images/" + std::string(message.image) + ".jpg", backgroundOpacity_, zoom_));
  }
  layers.push_back(fade(textOpacity_,
                        center(padding(Insets::all(kTextInset),
                                       constrained({0, kTextMaxWidth, 0, kInfinity},
                                                   text(std::string(message.text),
                                                        {.size = 24, .align = engine::TextAlign::center}))))));
  return tappable(stack(std::move(layers), Alignment::topLeft(), true), [this] { tapped(); });
}

}  // namespace orvanta
