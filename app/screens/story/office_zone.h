// OfficeZone: the rich man's office, where the player learns what the tower was for. Five
// lines between the office boy and the rich man over the office picture; a tap anywhere
// shows the next line, and the tap on the last line runs the zone's finishing action
// (once). The office boy greets the player by the name typed on the cover, as typed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/view.h"

namespace orvanta {

class OfficeZone {
 public:
  struct Line {
    std::string_view speaker;  // also names the portrait: "assets/images/<speaker>.png"
    std::string_view text;     // line 0 is followed by the player's name
  };
  static const std::array<Line, 5> script;

  // `redraw` asks the owning screen to build again; `finished` runs after the last line.
  OfficeZone(std::string playerName, std::function<void()> redraw, std::function<void()> finished);

  engine::ui::ViewPtr build();
  int index() const { return index_; }
  // The line shown, as the player reads it.
  std::string lineText() const;

 private:
  void tapped();

  std::string playerName_;
  std::function<void()> redraw_, finished_;
  int index_ = 0;
  bool done_ = false;
};

}  // namespace orvanta
