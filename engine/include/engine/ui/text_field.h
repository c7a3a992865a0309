// A single-line text field. Its contents, caret and focus live in a TextFieldState the
// screen keeps, so a rebuild loses nothing. Editing works on whole UTF-8 characters:
// text arrives as the keyboard or input method produced it, backspace and the arrow keys
// step over one character however many bytes it takes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/view.h"

namespace engine::ui {

class TextFieldState {
 public:
  const std::string& text() const { return text_; }
  std::size_t caret() const { return caret_; }  // a byte offset, always between characters
  bool focused() const { return focused_; }
  // The caret blinks while the field has focus, and shows at once after every edit.
  bool caretShown() const { return focused_ && caretOn_; }

  void setText(std::string text);
  void insert(std::string_view utf8);
  void backspace();
  void deleteForward();
  void left();
  void right();
  void home() { caret_ = 0; }
  void end() { caret_ = text_.size(); }

  // Set by the latest view built on this state.
  std::function<void(const std::string&)> onChanged;
  std::function<void(const std::string&)> onSubmitted;

 private:
  friend class Ui;
  std::string text_;
  std::size_t caret_ = 0;
  bool focused_ = false;
  bool caretOn_ = true;
};

struct TextFieldOptions {
  float width = 300;
  TextStyle style{};
  std::string hint{};
  Color borderColor = colors::white;
  float borderWidth = 1;
  float focusedBorderWidth = 3;
  std::function<void(const std::string&)> onChanged{};
  std::function<void(const std::string&)> onSubmitted{};
};

class TextFieldView final : public View {
 public:
  TextFieldView(std::shared_ptr<TextFieldState> state, TextFieldOptions options);
  const std::shared_ptr<TextFieldState>& state() const { return state_; }
  std::string_view label() const override;
  bool takesTaps() const override { return true; }
  bool focusable() const override { return true; }

 protected:
  Size performLayout(const Constraints& c, LayoutContext& ctx) override;
  void paint(Canvas& canvas) override;

 private:
  std::shared_ptr<TextFieldState> state_;
  TextFieldOptions options_;
  TextLayout text_, hint_;
  float lineHeight_ = 0;
  float beforeCaret_ = 0;
};

ViewPtr textField(std::shared_ptr<TextFieldState> state, TextFieldOptions options = {});

}  // namespace engine::ui
