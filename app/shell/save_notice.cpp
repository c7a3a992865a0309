/*
 * Keeps its own copy of the last write failure and builds a panel from it. A status change from
 * the repo refreshes the copy and calls `changed_`, which lets the owner build again.
 */
#include "shell/save_notice.h"

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

namespace orvanta {

using namespace engine::ui;

namespace {
constexpr float kMaxWidth = 640;
constexpr float kMargin = 16;
}  // namespace

SaveNotice::SaveNotice(SaveRepo& saves, std::function<void()> changed)
    : saves_(saves), changed_(std::move(changed)) {
  watch_ = saves_.onStatusChange([this] {
    reason_ = saves_.status().lastWriteFailure;
    changed_();
  });
}

ViewPtr SaveNotice::build() {
  if (!reason_) return nullptr;
  const engine::TextStyle line{.size = 16, .align = engine::TextAlign::center};
  auto panel = decorated(
      {.color = engine::colors::black, .borderColor = engine::colors::white, .borderWidth = 2, .radius = 12},
      padding(Insets::symmetric(20, 14),
              column({text(title, {.size = 24, .align = engine::TextAlign::center}), text(*reason_, line),
                      text(keptBefore, line), center(button(ButtonKind::outlined, "OK", [this] {
                        // Clears only this copy, not the repo's status, so a further failure
                        // brings the panel back.
                        reason_.reset();
                        changed_();
                      }))},
                     {.cross = CrossAxis::stretch, .gap = 10})));
  // The margins leave 1248 of a 1280 window, where the panel stops at 640; a 600 window leaves it
  // 568.
  return positioned({.left = kMargin, .top = kMargin, .right = kMargin},
                    align(Alignment::topCenter(), constrained({0, kMaxWidth, 0, kInfinity}, panel)));
}

}  // namespace orvanta
