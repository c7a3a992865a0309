// The toolkit's keyboard focus (see engine/ui/focus.h for what the player sees). The Ui
// hands it the top layer after each paint and the keys no text field took.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/input.h"
#include "engine/render/canvas.h"
#include "engine/ui/view.h"

namespace engine::ui {

class KeyFocus {
 public:
  // Takes the buttons the focus moves between from `layer`, just painted; `owner` (the
  // dialog or the screen showing it) changes whenever another layer comes to the top.
  // True when the focus, showing, has just come to the starting button of a new layer.
  bool collect(const View* layer, const void* owner, bool dialog);
  void paintRing(Canvas& canvas) const;
  // Whether the key was the focus's to handle.
  bool key(const KeyEvent& e);
  void hide();
  bool shown() const { return shown_; }
  // The view the focus is on, while it shows.
  ViewPtr current() const;

 private:
  struct Entry {
    std::weak_ptr<View> view;
    bool back = false;
    bool first = false;
  };
  void move(int by);
  static bool press(const Entry& entry);

  std::vector<Entry> entries_;
  bool arrowsTaken_ = false;
  bool dialog_ = false;
  int start_ = -1;
  bool shown_ = false;
  int index_ = -1;
  const void* owner_ = nullptr;
  int groupId_ = -1;
  std::size_t count_ = 0;
  std::size_t groupCount_ = 0;
};

}  // namespace engine::ui
