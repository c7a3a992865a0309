// MessageZone: five full-screen messages about the waste trade, each fading in over a
// slowly zooming photograph, the last one "The end" on the bare background.
//
// Every message plays the same animation from its start: the photograph fades in over the
// first second and zooms from 100 % to 120 % over four; the text fades in during the
// second second; taps are ignored until the third second is over. A tap then shows the
// next message, and the tap on "The end" sends GlobalEvent.changeStage(wallet), once.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "core/global_machine.h"
#include "engine/runtime/timers.h"
#include "engine/ui/animation.h"
#include "engine/ui/view.h"

namespace orvanta {

class MessageZone {
 public:
  struct Message {
    std::string_view image;  // "assets/images/<image>.jpg"; empty for none
    std::string_view text;
  };
  static const std::array<Message, 5> messages;
  // Width to height of the message photographs.
  static constexpr float imageAspect = 1.4988290398126465f;
  static constexpr int fadeMs = 1000, zoomMs = 4000, textAfterMs = 1000, readyAfterMs = 3000;

  // Starts the first message. `ui` and `machine` outlive the zone; `redraw` asks the owning
  // screen to build again.
  MessageZone(engine::ui::Ui& ui, GlobalMachine& machine, std::function<void()> redraw);
  ~MessageZone();
  MessageZone(const MessageZone&) = delete;
  MessageZone& operator=(const MessageZone&) = delete;

  engine::ui::ViewPtr build();

  int index() const { return index_; }
  bool ready() const { return ready_; }
  float backgroundOpacity() const { return backgroundOpacity_->value(); }
  // How far the photograph has zoomed, 0 (100 %) to 1 (120 %).
  float zoom() const { return zoom_->value(); }
  float textOpacity() const { return textOpacity_->value(); }

 private:
  void play();
  void tapped();

  engine::ui::Ui& ui_;
  GlobalMachine& machine_;
  std::function<void()> redraw_;
  int index_ = 0;
  bool ready_ = false;
  bool done_ = false;
  std::shared_ptr<engine::ui::Animation> backgroundOpacity_, zoom_, textOpacity_;
  engine::Timer showText_, makeReady_;
};

}  // namespace orvanta
