// EndingPage: the end of the story, shown once the tower is finished. First the rich
// man's office (OfficeZone), then the messages about the waste trade (MessageZone); the
// tap after "The end" moves the game to the reward.
//
// The page owns one sound player for its music: "allegro.mp3" starts, once, when the
// office dialogue ends, and the messages follow once it has started (or failed to). When
// the page goes, the music stops, finished or not. Without an audio service the story
// goes on in silence. A game loaded in the ending stage starts again in the office.
#pragma once

#include <memory>
#include <optional>

#include "core/global_machine.h"
#include "engine/runtime/audio_player.h"
#include "engine/state/lifetime.h"
#include "engine/ui/screen.h"
#include "screens/story/message_zone.h"
#include "screens/story/office_zone.h"

namespace orvanta {

class EndingPage final : public engine::ui::Screen {
 public:
  static constexpr const char* musicAsset = "assets/audio/allegro.mp3";

  // `machine` and `audio` outlive the page; `audio` may be null.
  EndingPage(GlobalMachine& machine, engine::AudioPlayer* audio);
  ~EndingPage() override;

  engine::ui::ViewPtr build() override;
  void hidden() override;

  const OfficeZone& office() const { return office_; }
  // The message scene, once the office dialogue is over.
  const MessageZone* messages() const { return messages_.get(); }

 private:
  void officeFinished();
  void showMessages();
  void releaseSound();

  GlobalMachine& machine_;
  std::unique_ptr<engine::SoundPlayer> sound_;
  OfficeZone office_;
  std::unique_ptr<MessageZone> messages_;
  // Lets a sound request answered after the page is gone find it gone.
  engine::Lifetime lifetime_;
};

}  // namespace orvanta
