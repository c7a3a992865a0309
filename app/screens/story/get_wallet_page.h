// GetWalletPage: the reward for the finished game, and the way back to the cover.
//
// It starts with "claim your reward" over the add-to-wallet badge. Tapping the badge
// starts the show-up: a 50 ms timer adds one coloured ball per firing, each flying out
// from the centre and fading over 600 ms, ever less saturated; at the 80th firing the
// block emblem fades in, and at the 100th the timer stops and the conversation shows. The
// timer counts its firings, so a slow machine gets a longer show-up, never fewer balls.
//
// The conversation asks twice whether the player takes the reward. Taking it claims it:
// one GET of the reward server's address; a reply with an address (see reward_reply.h)
// is printed on the console (made safe for a terminal), opened in the browser, and the
// game quits to the cover — also when the browser cannot be opened. Any other outcome
// leaves the player on the same question with nothing shown, free to press again (a
// request that got no reply says why on the console); every press sends a request of its
// own. Refusing twice ends with a reminder whose "OK" quits
// without a request. Replies that come after the page has quit or gone do nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "core/global_machine.h"
#include "engine/runtime/timers.h"
#include "engine/state/lifetime.h"
#include "engine/ui/animation.h"
#include "engine/ui/screen.h"
#include "screens/story/reward_link.h"

namespace orvanta {

class GetWalletPage final : public engine::ui::Screen {
 public:
  static constexpr int ballEveryMs = 50, ballMs = 600, emblemFadeMs = 1000;
  static constexpr std::int64_t emblemAtFiring = 80, ballCount = 100;

  struct BurstBall {
    float saturation;  // 0 to 1
    float angle;       // radians, clockwise from up
    int hue;           // degrees, 0 to 359
    engine::TimePoint born;
    engine::Color color() const;
  };

  // `machine` and what `reward` refers to outlive the page. The balls' hues and directions
  // come from `seed` (tests fix it to compare pictures).
  GetWalletPage(GlobalMachine& machine, RewardLink reward, std::uint32_t seed = std::random_device{}());
  ~GetWalletPage() override;

  engine::ui::ViewPtr build() override;
  void hidden() override;

  bool showingUp() const { return state_ == WalletState::showup; }
  const std::vector<BurstBall>& balls() const { return balls_; }
  float emblemOpacity() const { return emblemOpacity_->value(); }
  bool conversationVisible() const { return conversationVisible_; }
  int conversationStep() const { return step_; }

 private:
  enum class WalletState { start, showup };

  void startShowup();
  void fired(std::int64_t n);
  engine::ui::ViewPtr startView();
  engine::ui::ViewPtr showupView();
  engine::ui::ViewPtr conversation();
  void claim();
  void quit();

  GlobalMachine& machine_;
  RewardLink reward_;
  WalletState state_ = WalletState::start;
  std::vector<BurstBall> balls_;
  std::shared_ptr<engine::ui::Animation> emblemOpacity_;
  bool conversationVisible_ = false;
  int step_ = 0;
  bool opening_ = false;
  bool quit_ = false;
  engine::Timer burst_;
  std::mt19937 random_;
  // Claims answered after the page is gone find this gone.
  engine::Lifetime lifetime_;
};

}  // namespace orvanta
