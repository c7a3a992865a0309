// Modal dialogs and the transient message, shown by the Ui above the screen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/view.h"

namespace engine::ui {

struct DialogOptions {
  bool dismissible = true;  // a tap outside (or Escape) closes it
  Color barrier = Color{0, 0, 0, 138};
  std::function<void()> onDismissed{};  // closed by a tap outside, not by close()
};

// An open dialog; close() takes it down (once; later calls do nothing).
class Dialog {
 public:
  void close();
  bool isOpen() const { return open_; }

 private:
  friend class Ui;
  std::function<ViewPtr()> build_;
  DialogOptions options_;
  ViewPtr content_;
  ViewPtr view_;
  bool open_ = true;
  class Ui* ui_ = nullptr;
};
using DialogHandle = std::shared_ptr<Dialog>;

struct AlertOptions {
  std::string title{};
  std::string content{};
  std::vector<ViewPtr> actions{};
  Color background = Color::rgb(0x303030);
  Color textColor = colors::white;
};
// The usual alert: a panel with title, content and a row of actions at its end.
ViewPtr alertDialog(AlertOptions options);

// A modal layer among ordinary views (an overlay over a game): as big as it is allowed,
// it takes every press on it that nothing inside it takes, so the views beneath see none.
ViewPtr barrier(ViewPtr child);

}  // namespace engine::ui
