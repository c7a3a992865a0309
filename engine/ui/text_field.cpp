/*
 * Edits one line of UTF-8 text and draws it with a caret. TextFieldState holds the text and the
 * caret, a byte offset that sits at the start of a character or at the end; the edits rely on this
 * and keep it so. TextFieldView measures the text in performLayout, and paint uses those
 * measurements, so layout has to run again after an edit.
 */
#include "engine/ui/text_field.h"

namespace engine::ui {

namespace {

// Bytes after the first in a UTF-8 character have 10 as their top two bits.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Drops bytes that cannot start or continue a UTF-8 character, so the field never
// holds text the font renderer would choke on.
std::string validUtf8(std::string_view in) {
  std::string out;
  std::size_t i = 0;
  while (i < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    // The top bits of the first byte give the character's length, and 0 marks a byte that cannot
    // start one.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= in.size();
    for (std::size_t k = 1; ok && k < len; ++k) ok = continuation(in[i + k]);
    if (ok && c >= 0x20 && c != 0x7F) out.append(in.substr(i, len));
    // A bad sequence costs one byte, so reading resumes right after it: a two-byte lead followed
    // by a plain b loses the lead and keeps the b.
    i += ok ? len : 1;
  }
  return out;
}

}  // namespace

void TextFieldState::setText(std::string text) {
  text_ = validUtf8(text);
  caret_ = text_.size();
}

void TextFieldState::insert(std::string_view utf8) {
  std::string clean = validUtf8(utf8);
  text_.insert(caret_, clean);
  caret_ += clean.size();
}

void TextFieldState::backspace() {
  if (caret_ == 0) return;
  // Steps back to the character's first byte. In "a€" the caret is at 4, and start goes from 3 to
  // 1, so three bytes are erased.
  std::size_t start = caret_ - 1;
  while (start > 0 && continuation(text_[start])) --start;
  text_.erase(start, caret_ - start);
  caret_ = start;
}

void TextFieldState::deleteForward() {
  if (caret_ >= text_.size()) return;
  std::size_t end = caret_ + 1;
  while (end < text_.size() && continuation(text_[end])) ++end;
  text_.erase(caret_, end - caret_);
}

void TextFieldState::left() {
  if (caret_ == 0) return;
  --caret_;
  while (caret_ > 0 && continuation(text_[caret_])) --caret_;
}

void TextFieldState::right() {
  if (caret_ >= text_.size()) return;
  ++caret_;
  while (caret_ < text_.size() && continuation(text_[caret_])) ++caret_;
}

namespace {
constexpr float kPadX = 12;
constexpr float kPadY = 10;
}  // namespace

TextFieldView::TextFieldView(std::shared_ptr<TextFieldState> state, TextFieldOptions options)
    : state_(std::move(state)), options_(std::move(options)) {
  // The state takes the callbacks of the latest view made for it.
  state_->onChanged = options_.onChanged;
  state_->onSubmitted = options_.onSubmitted;
}

std::string_view TextFieldView::label() const { return state_->text().empty() ? options_.hint : state_->text(); }

Size TextFieldView::performLayout(const Constraints& c, LayoutContext& ctx) {
  // Measured on fixed letters, so the height does not depend on the text typed.
  lineHeight_ = ctx.fonts.layout("Ag", options_.style).lineHeight;
  text_ = ctx.fonts.layout(state_->text(), options_.style);
  beforeCaret_ = ctx.fonts.layout(state_->text().substr(0, state_->caret()), options_.style).size.width;
  if (!options_.hint.empty()) hint_ = ctx.fonts.layout(options_.hint, options_.style);
  return c.constrain({options_.width, lineHeight_ + 2 * kPadY});
}

void TextFieldView::paint(Canvas& canvas) {
  bool focused = state_->focused();
  float border = focused ? options_.focusedBorderWidth : options_.borderWidth;
  float h = border / 2;
  canvas.strokeRoundedRect({h, h, size_.width - border, size_.height - border}, 4, border, options_.borderColor);
  // In a field 124 wide this is 100. Text of 150 before the caret shifts by 52, so the caret, 2
  // wide, ends at 112, the inner edge.
  float inner = size_.width - 2 * kPadX;
  // Keep the caret in sight when the text is longer than the field.
  float shift = std::max(0.f, beforeCaret_ - inner + 2);
  float y = (size_.height - lineHeight_) / 2;
  canvas.save();
  canvas.clip({kPadX - 1, 0, inner + 2, size_.height});
  if (state_->text().empty() && !options_.hint.empty()) {
    // A copy, so fading the colour leaves the stored layout as it was.
    TextLayout hint = hint_;
    hint.style.color = options_.style.color.withOpacity(0.5f);
    canvas.drawText(hint, {kPadX, y});
  } else {
    canvas.drawText(text_, {kPadX - shift, y});
  }
  if (state_->caretShown()) canvas.fillRect({kPadX - shift + beforeCaret_, y, 2, lineHeight_}, options_.style.color);
  canvas.restore();
}

ViewPtr textField(std::shared_ptr<TextFieldState> state, TextFieldOptions options) {
  return std::make_shared<TextFieldView>(std::move(state), std::move(options));
}

}  // namespace engine::ui
