/*
 * Keeps the choice in the page until it is confirmed: a tap on a card changes the selection and
 * asks for a rebuild, which redraws the cards' opacity and the description. Confirming sends the
 * selection to the global machine and then calls the navigation callback. Part heights are
 * fractions of the box height, so the page shrinks as a whole in a low window.
 */
#include "screens/story/cover_difficulty_page.h"

#include "engine/ui/focus.h"
#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace orvanta {

using namespace engine::ui;

namespace {

std::string label(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple: return "Simple";
    case Difficulty::real: return "Real";
    case Difficulty::tough: return "Tough";
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn when
  // a new difficulty is not handled.
  return {};
}

}  // namespace

// The fade starts here, not in build(), so rebuilding after a tap does not replay it.
CoverDifficultyPage::CoverDifficultyPage(Ui& ui, GlobalMachine& machine, std::function<void()> confirmed,
                                         std::function<void()> back)
    : ui_(ui), machine_(machine), confirmed_(std::move(confirmed)), back_(std::move(back)), fade_(fadeIn(ui)) {}

std::string CoverDifficultyPage::description(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple: return "choose this if you want to experiencce the story";
    case Difficulty::real: return "just like a real life";
    case Difficulty::tough: return "life is tough. Right?";
  }
  return {};
}

ViewPtr CoverDifficultyPage::card(Difficulty difficulty, float h) {
  float alpha = difficulty == selected_ ? 1.f : 0.6f;
  auto face = decorated({.borderColor = engine::colors::white, .borderWidth = 2, .radius = 12},
                        sized(250, h / 6,
                              padding(Insets::symmetric(12, 4),
                                      center(fittedText(label(difficulty),
                                                        {.family = "Destroy", .size = 28, .align = engine::TextAlign::center},
                                                        12)))));
  // The handler holds a raw `this`, so the page must outlive the views it builds. Without
  // markNeedsBuild() the new selection would not be shown by this handler.
  return tappable(opacity(alpha, face), [this, difficulty] {
    selected_ = difficulty;
    ui_.markNeedsBuild();
  });
}

ViewPtr CoverDifficultyPage::build() {
  return fade(fade_, coverBox([this](float width, float h) {
                auto confirm = [this] {
                  // The event goes first, so the difficulty has been handed to the machine before
                  // the callback moves on.
                  machine_.add(GlobalEvent::difficulty(selected_));
                  confirmed_();
                };
                // The six parts take 3/6 + 1/8 + 1/8 + 1/10 = 0.85 of h. At h = 400 that is 340,
                // which leaves 60 px for spaceEvenly to share out; raising a fraction eats into
                // that space.
                return column(
                    {
                        card(Difficulty::simple, h),
                        card(Difficulty::real, h),
                        card(Difficulty::tough, h),
                        sized(width, h / 8,
                              center(fittedText(description(selected_), {.size = 22, .align = engine::TextAlign::center}, 10,
                                                true))),
                        sized(std::nullopt, h / 8,
                              center(button(ButtonKind::raised, fittedText("CONFIRM", {.size = 24}, 8), confirm))),
                        sized(std::nullopt, h / 10, center(goesBack(button(ButtonKind::text, "Back", back_, {.fontSize = 18})))),
                    },
                    {.main = MainAxis::spaceEvenly, .fill = true});
              }));
}

}  // namespace orvanta
