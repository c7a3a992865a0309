/*
 * Plays a scripted dialogue one line at a time. build() draws the line at index_ through
 * speechScene and passes tapped() as the tap action. tapped() either moves index_ on and asks for
 * a new build or, on the last line, hands the game over to the day stage through the global
 * machine. index_ only grows and stops at the last entry, so the lookup in build() stays in range.
 */
#include "screens/story/introduction_page.h"

#include <string>

#include "engine/ui/boxes.h"
#include "screens/story/speech_scene.h"

namespace orvanta {

using namespace engine::ui;

const std::array<IntroductionPage::Line, 19> IntroductionPage::dialogue{{
    {"job", "I am back"},
    {"wife", "How much you earnt today?"},
    {"job", "..."},
    {"wife", "We can't keep living like this. We have no food. Our children are suffering"},
    {"job", "I know. I have tried so hard but there is no job now."},
    {"wife", "That's not good enough! You should find some money."},
    {"job", "I said I known. Can you just leave me a quiet place."},
    {"wife", "..."},
    {"richman", "Hello, man"},
    {"job", "Sir, are you speaking to me?"},
    {"richman", "Yes. You look like a hard worker. Are you looking for a job?"},
    {"job", "Yes! I can do anything for you."},
    {"richman", "Great. I have a project. I need some hard working people to help me."},
    {"richman", "I want to build a tower in here. If you can finish the tower. I will pay you $10"},
    {"job", "Sure. Where can I find the material to build the tower?"},
    {"richman", "No worry. I will put the building block in the garbage mountain everyday. You can collect them everyday."},
    {"job", "OK. I will do this job well."},
    {"job", "( May I can find some good stuff to sell on the way )"},
    {"richman", "Great. I am looking forward to see the tower soon."},
}};

namespace {
// The portrait takes a share of the window height, whatever the window.
constexpr float kPortraitShare = 0.35f;
}  // namespace

void IntroductionPage::tapped() {
  // With 19 lines, a tap at index 17 moves to 18, the last one; the next tap finds 18 + 1 < 19
  // false and takes the other branch.
  if (index_ + 1 < static_cast<int>(dialogue.size())) {
    ++index_;
    markNeedsBuild();
  } else if (!finished_) {
    // The stage change replaces this screen; a second tap before that must not send
    // another one.
    finished_ = true;
    machine_.add(GlobalEvent::changeStage(GameStage::day));
  }
}

ViewPtr IntroductionPage::build() {
  const Line& line = dialogue[static_cast<std::size_t>(index_)];
  // The wife and the rich man face the player from the right.
  const bool right = line.speaker == "wife" || line.speaker == "richman";
  // The callback below captures this string by value, because speechScene stores the callback and
  // may run it after build() has returned.
  std::string portrait = "assets/images/" + std::string(line.speaker) + ".png";
  return speechScene({.background = "assets/images/home.png",
                      .text = std::string(line.text),
                      .portrait = [portrait](engine::Size room) {
                        // Only the height is given: in a room 800 high the portrait is 280 high.
                        return image(portrait, {.height = room.height * kPortraitShare});
                      },
                      .portraitRight = right},
                     [this] { tapped(); });
}

}  // namespace orvanta
