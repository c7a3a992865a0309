#include "key_focus.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "engine/ui/focus.h"

namespace engine::ui {

namespace {

// A bare marker: collect recognises it by its type, so the class itself must stay distinct though
// it adds nothing to View.
class FocusGroupView final : public View {
 public:
  explicit FocusGroupView(ViewPtr child) : View({std::move(child)}) {}
};

class GoesBackView final : public View {
 public:
  explicit GoesBackView(ViewPtr child) : View({std::move(child)}) {}
};

class FocusFirstView final : public View {
 public:
  explicit FocusFirstView(ViewPtr child) : View({std::move(child)}) {}
};

bool shiftHeld(const KeySet& keys) { return keys.contains(SDLK_LSHIFT) || keys.contains(SDLK_RSHIFT); }
bool altHeld(const KeySet& keys) { return keys.contains(SDLK_LALT) || keys.contains(SDLK_RALT); }

}  // namespace

ViewPtr focusGroup(ViewPtr child) { return std::make_shared<FocusGroupView>(std::move(child)); }
ViewPtr goesBack(ViewPtr child) { return std::make_shared<GoesBackView>(std::move(child)); }
ViewPtr focusFirst(ViewPtr child) { return std::make_shared<FocusFirstView>(std::move(child)); }

bool KeyFocus::collect(const View* layer, const void* owner, bool dialog) {
  // Each group's buttons in painting order; the buttons outside any group form group 0.
  struct Group {
    int id;
    std::vector<Entry> entries;
  };
  std::vector<Group> groups{{0, {}}};
  arrowsTaken_ = false;
  int nextId = 1;
  auto walk = [&](auto& self, const View& v, std::size_t group, bool back, bool first) -> void {
    if (v.takesArrowKeys()) arrowsTaken_ = true;
    if (dynamic_cast<const FocusGroupView*>(&v)) {
      groups.push_back({nextId++, {}});
      group = groups.size() - 1;
    }
    back = back || dynamic_cast<const GoesBackView*>(&v);
    first = first || dynamic_cast<const FocusFirstView*>(&v);
    if (v.focusable()) {
      groups[group].entries.push_back({std::const_pointer_cast<View>(v.shared_from_this()), back, first});
    }
    for (const auto& c : v.children()) self(self, *c, group, back, first);
  };
  if (layer) walk(walk, *layer, 0, false, false);
  auto chosen = std::find_if(groups.rbegin(), groups.rend(), [](const Group& g) { return !g.entries.empty(); });
  const Group& group = chosen == groups.rend() ? groups.front() : *chosen;
  // Another layer or group on top, or buttons come and go: the focus starts over at the
  // button marked to come first, or else the first one, still showing if the player is on
  // the keyboard.
  auto start = std::find_if(group.entries.begin(), group.entries.end(), [](const Entry& e) { return e.first; });
  start_ = group.entries.empty() ? -1 : start == group.entries.end() ? 0 : int(start - group.entries.begin());
  // When a group closes over a running game (the tutorial's last page, the bag), the focus
  // does not fall to the buttons beneath: the Space that closed it, pressed again, is the
  // game's, not a button's. Tab brings the focus back.
  const bool closedOverGame = owner == owner_ && groups.size() < groupCount_ && arrowsTaken_;
  bool arrived = false;
  if (owner != owner_ || group.id != groupId_ || group.entries.size() != count_) {
    index_ = !shown_ || closedOverGame ? -1 : start_;
    arrived = shown_;
  }
  dialog_ = dialog;
  groupCount_ = groups.size();
  owner_ = owner;
  groupId_ = group.id;
  count_ = group.entries.size();
  entries_ = group.entries;
  if (entries_.empty()) index_ = -1;
  return arrived && index_ >= 0;
}

void KeyFocus::paintRing(Canvas& canvas) const {
  auto view = current();
  if (!view) return;
  const Rect& r = view->screenRect();
  canvas.strokeRoundedRect({r.x - 3, r.y - 3, r.width + 6, r.height + 6}, 10, 2, Color::rgb(0xFFD54F));
}

ViewPtr KeyFocus::current() const {
  if (!shown_ || index_ < 0 || index_ >= int(entries_.size())) return nullptr;
  return entries_[std::size_t(index_)].view.lock();
}

void KeyFocus::hide() {
  shown_ = false;
  index_ = -1;
}

// Needs at least one entry, which key checks first, as n divides below. A hidden focus enters at
// the first button going forward and at the last going back.
void KeyFocus::move(int by) {
  int n = int(entries_.size());
  if (!shown_ || index_ < 0) {
    index_ = by > 0 ? 0 : n - 1;
  } else {
    // The remainder of a negative number is negative in C++, hence the added n: from 0 by -1 with
    // three buttons, -1 + 3 gives 2.
    index_ = ((index_ + by) % n + n) % n;
  }
  shown_ = true;
}

// The locked pointer keeps the view alive through both calls, even if its action drops it from the
// tree. A view already gone leaves the key unhandled.
bool KeyFocus::press(const Entry& entry) {
  auto view = entry.view.lock();
  if (!view) return false;
  view->press({});
  view->release(true);
  return true;
}

bool KeyFocus::key(const KeyEvent& e) {
  if (!e.down || entries_.empty()) return false;
  switch (e.key) {
    case SDLK_TAB:
      move(shiftHeld(e.pressed) ? -1 : 1);
      return true;
    case SDLK_UP:
    case SDLK_LEFT:
    case SDLK_DOWN:
    case SDLK_RIGHT:
      if (arrowsTaken_) return false;
      move(e.key == SDLK_UP || e.key == SDLK_LEFT ? -1 : 1);
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      if (altHeld(e.pressed)) return false;
      if (shown_ && index_ >= 0) return press(entries_[std::size_t(index_)]);
      // A screen with one thing to press (a story scene that goes on at a tap) needs
      // no focus first; over a running game, Enter and Space are the game's.
      if (entries_.size() == 1 && !arrowsTaken_) return press(entries_.front());
      // A dialog's default button, the one its focus starts on, takes Enter as on the
      // desktop, with or without the focus showing.
      if (dialog_ && e.key != SDLK_SPACE && start_ >= 0) return press(entries_[std::size_t(start_)]);
      return false;
    case SDLK_ESCAPE: {
      auto back = std::find_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.back; });
      return back != entries_.end() && press(*back);
    }
    default:
      return false;
  }
}

}  // namespace engine::ui
