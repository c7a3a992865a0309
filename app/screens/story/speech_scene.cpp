/*
 * Builds one dialogue picture: a full background, with the speech box and portrait laid over it
 * and a tap action around the whole. The portrait is requested only once the room size is known,
 * so its maker can size it to fit.
 */
#include "screens/story/speech_scene.h"

#include <utility>

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

namespace orvanta {

using namespace engine::ui;

namespace {
constexpr float kInset = 16;
constexpr float kGap = 36;
}  // namespace

ViewPtr speechScene(SpeechLine line, std::function<void()> onTap) {
  auto speech = decorated({.color = engine::Color{0, 0, 0, 138},
                           .borderColor = engine::Color{255, 255, 255, 153},
                           .borderWidth = 1,
                           .radius = 12},
                          padding(Insets::all(12), text(std::move(line.text), {.size = 24})));
  auto scene = byOrientation(
      [speech, portrait = std::move(line.portrait), right = line.portraitRight](Orientation, engine::Size room) {
        // Packing the column towards its end puts the portrait at the bottom, with the speech 36
        // above it; 1 aligns the portrait right and -1 left.
        return column({padding(Insets::all(kInset), speech), sized(std::nullopt, kGap),
                       align({right ? 1.f : -1.f, 0}, portrait(room))},
                      {.main = MainAxis::end, .cross = CrossAxis::stretch, .fill = true});
      });
  // The background comes first in the stack so that the scene is drawn over it.
  return tappable(stack({image(std::move(line.background), {.fit = Fit::cover}), scene}, Alignment::topLeft(), true),
                  std::move(onTap));
}

}  // namespace orvanta
