/*
 * Turns a player's waiting into bounded frame loops, so a text that never shows or a screen that
 * never goes ends in a recorded obstacle instead of a hang.
 */
#include "tools/autoplay/bot_hands.h"

#include "core/text_form.h"

namespace orvanta::autoplay {

void BotHands::stuck(std::string what) {
  if (stuckAt_) return;
  if (!stuckPicture_.empty()) game.picture().savePng(stuckPicture_);
  stuckAt_ = std::move(what);
}

bool BotHands::tapWhenShown(std::string_view text, double seconds) {
  // The <= gives at least one try, even with zero seconds.
  for (int f = 0; f <= framesOf(seconds); f += 2) {
    if (game.tap(text)) {
      game.frames(kBeat);
      return true;
    }
    game.frames(2);
  }
  std::string what = "never saw \"";
  what += text;
  stuck(what + "\"");
  return false;
}

bool BotHands::leave(GameStage stage, double seconds) {
  for (int f = 0; f < framesOf(seconds) && game.stage() == stage; ++f) game.frame();
  if (game.stage() == stage) {
    stuck("still on the " + text::of(stage) + " screen after " + std::to_string(int(seconds)) + " s");
    return false;
  }
  return true;
}

}  // namespace orvanta::autoplay
