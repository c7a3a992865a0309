/*
 * Runs short editing scripts on a fresh TextFieldState and compares the text and the caret, which
 * counts bytes, not characters.
 */
#include "engine/ui/text_field.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::ui {
namespace {

TEST(TextFieldState, EditsStepOverWholeUtf8Characters) {
  struct Case {
    const char* what;
    std::function<void(TextFieldState&)> edit;
    std::string text;
    std::size_t caret;
  };
  // After "abç" the caret is at 4, as ç takes two bytes. Going left over the three bytes of €
  // returns it to 1, and inserting b makes 2. In the case with invalid bytes the literal is split
  // because a b straight after \xc3 would be read as another hex digit.
  const Case cases[] = {
      {"typing appends", [](auto& s) { s.insert("ab"); s.insert("ç"); }, "abç", 4},
      {"backspace removes a two-byte character", [](auto& s) { s.insert("aé"); s.backspace(); }, "a", 1},
      {"backspace removes a four-byte character", [](auto& s) { s.insert("x😀"); s.backspace(); }, "x", 1},
      {"left then insert goes before the character", [](auto& s) { s.insert("a€"); s.left(); s.insert("b"); }, "ab€", 2},
      {"delete removes the character after the caret", [](auto& s) { s.insert("日本"); s.home(); s.deleteForward(); }, "本", 0},
      {"edges do nothing", [](auto& s) { s.backspace(); s.left(); s.insert("a"); s.right(); s.deleteForward(); }, "a", 1},
      {"invalid bytes and control characters are dropped", [](auto& s) { s.insert("a\xff\xc3" "b\n\tc"); }, "abc", 3},
      {"a cut-off character at the end is dropped", [](auto& s) { s.insert("ok\xe2\x82"); }, "ok", 2},
      {"setText puts the caret at the end", [](auto& s) { s.setText("Tom"); s.left(); s.end(); s.insert("!"); }, "Tom!", 4},
  };
  for (const auto& c : cases) {
    TextFieldState s;
    c.edit(s);
    // The description is printed on failure to tell which case it was.
    EXPECT_EQ(s.text(), c.text) << c.what;
    EXPECT_EQ(s.caret(), c.caret) << c.what;
  }
}

}  // namespace
}  // namespace engine::ui
