/*
 * Shows one screen in two scenes: build() draws the office until messages_ exists and the message
 * zone from then on, so creating that object is the whole switch. The office's last tap reaches it
 * through the sound request, or directly when there is no player.
 */
#include "screens/story/ending_page.h"

#include "engine/ui/ui.h"

namespace orvanta {

namespace {

std::string playerName(const GlobalMachine& machine) {
  const auto& game = machine.state().gameContent;
  return game && game->name ? *game->name : std::string();
}

}  // namespace

EndingPage::EndingPage(GlobalMachine& machine, engine::AudioPlayer* audio)
    : machine_(machine),
      sound_(audio ? audio->createPlayer() : nullptr),
      office_(playerName(machine), [this] { markNeedsBuild(); }, [this] { officeFinished(); }) {}

EndingPage::~EndingPage() { releaseSound(); }

void EndingPage::hidden() {
  // Ended first, so that a play request still unanswered cannot build the messages for a page that
  // is leaving.
  lifetime_.end();
  releaseSound();
  messages_.reset();
}

// Called from both hidden() and the destructor; the reset makes the second call do nothing.
void EndingPage::releaseSound() {
  if (!sound_) return;
  sound_->stop();
  sound_.reset();
}

void EndingPage::officeFinished() {
  if (!sound_) {
    showMessages();
    return;
  }
  // A sound that will not play is no reason to stop the story.
  sound_->play(musicAsset).then(lifetime_.guard([this](const engine::Result<engine::Done>&) { showMessages(); }));
}

void EndingPage::showMessages() {
  if (messages_) return;
  messages_ = std::make_unique<MessageZone>(ui(), machine_, [this] { markNeedsBuild(); });
  markNeedsBuild();
}

engine::ui::ViewPtr EndingPage::build() { return messages_ ? messages_->build() : office_.build(); }

}  // namespace orvanta
