/*
 * Drives the reward screen from a tap on the badge, through a timed burst of balls, to a short
 * conversation that ends in quit(). Each timer firing adds a ball to balls_, and the paint
 * callback works out every position from the clock, so no ball carries state that has to be
 * updated. The conversation is laid out from the first show-up frame but stays transparent and
 * dead until the last firing. From there the player either steps through the refusals or sends a
 * claim, whose replies come back through lifetime_.
 */
#include "screens/story/get_wallet_page.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/reward_reply.h"
#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace orvanta {

using namespace engine::ui;

namespace {

constexpr float kAreaHeight = 150;
constexpr float kEmblemMargin = 16;
constexpr float kBallDiameter = 20;
// Measured from the area's centre, so a ball flying straight up or down ends beyond the area's
// half height of 75.
constexpr float kBallFlight = 100;
// Saturation falls from nearly full to 1 - 100/110 over the burst.
constexpr float kSaturationSpan = 110;

struct Step {
  const char* question;
  const char* accept;  // null: no way to take the reward here
  const char* refuse;
};
// Indexed by step_, in the order the refusals lead through. The refuse button of the last row
// quits, wherever the table ends.
constexpr Step kSteps[] = {
    {"Do you want to put this trash into your wallet?", "Yes", "No!"},
    {"So why don't you put your trash on earth?", "OK, I take it", "No!"},
    {"OK. Please remember reduce waste.", nullptr, "OK"},
};

// Takes hue in degrees, the others from 0 to 1. c is the gap between the strongest and weakest
// channel, x the middle channel, and m lifts all three so that the strongest equals value. For
// example, hsv(90, 0.5, 1) has c 0.5, x 0.25 and m 0.5, which gives 191, 255, 128.
engine::Color hsv(float hue, float saturation, float value) {
  float c = value * saturation;
  float h = std::fmod(hue, 360.f) / 60;
  float x = c * (1 - std::abs(std::fmod(h, 2.f) - 1));
  float r = 0, g = 0, b = 0;
  if (h < 1) r = c, g = x;
  else if (h < 2) r = x, g = c;
  else if (h < 3) g = c, b = x;
  else if (h < 4) g = x, b = c;
  else if (h < 5) r = x, b = c;
  else r = c, b = x;
  float m = value - c;
  auto channel = [m](float v) { return std::uint8_t(std::lround((v + m) * 255)); };
  return {channel(r), channel(g), channel(b), 255};
}

}  // namespace

// With value held at 1, falling saturation turns the balls towards white rather than black.
engine::Color GetWalletPage::BurstBall::color() const { return hsv(float(hue), saturation, 1); }

GetWalletPage::GetWalletPage(GlobalMachine& machine, RewardLink reward, std::uint32_t seed)
    : machine_(machine), reward_(std::move(reward)), random_(seed) {}

// The timer's callback holds a bare this, so it must not outlive the page.
GetWalletPage::~GetWalletPage() { burst_.cancel(); }

void GetWalletPage::hidden() {
  burst_.cancel();
  lifetime_.end();
}

void GetWalletPage::startShowup() {
  // A second tap on the badge would otherwise restart the burst and replace the emblem's
  // animation.
  if (state_ != WalletState::start) return;
  state_ = WalletState::showup;
  // Null until here, and needed by fired() and showupView(), so it is made before the timer starts
  // and the view is rebuilt.
  emblemOpacity_ = std::make_shared<Animation>(ui(), 0.f);
  burst_ = ui().loop().timers().every(engine::milliseconds(ballEveryMs), [this](std::int64_t n) { fired(n); });
  markNeedsBuild();
}

void GetWalletPage::fired(std::int64_t n) {
  std::uniform_real_distribution<float> angle(0, 2 * std::numbers::pi_v<float>);
  std::uniform_int_distribution<int> hue(0, 359);
  const engine::TimePoint now = ui().now();
  // Braces evaluate left to right, so the angle is always drawn before the hue; swapping the two
  // would change the burst a given seed produces. Saturation drops evenly with the count: firing
  // 55 gives 0.5.
  balls_.push_back({.saturation = 1 - float(n) / kSaturationSpan, .angle = angle(random_), .hue = hue(random_), .born = now});
  // Balls move by the clock and not by an Animation, so frames are requested until this one has
  // faded.
  ui().keepFramesUntil(now + engine::milliseconds(ballMs));
  if (n == emblemAtFiring) emblemOpacity_->animateTo(1, engine::milliseconds(emblemFadeMs));
  // The conversation appears while the last balls are still in flight.
  if (n >= ballCount) {
    burst_.cancel();
    conversationVisible_ = true;
  }
  markNeedsBuild();
}

ViewPtr GetWalletPage::build() { return state_ == WalletState::start ? startView() : showupView(); }

ViewPtr GetWalletPage::startView() {
  return center(column({text("claim your reward", {.size = 24}),
                        tappable(image("assets/images/add_to_wallet.png"), [this] { startShowup(); })}));
}

// The emblem and the conversation are in the tree from the start, only transparent, so nothing
// shifts when they appear.
ViewPtr GetWalletPage::showupView() {
  auto emblem = fade(emblemOpacity_, sized(kAreaHeight, kAreaHeight,
                                           stack({painted([](engine::Canvas& canvas, engine::Size size) {
                                                    canvas.fillCircle({size.width / 2, size.height / 2},
                                                                      std::min(size.width, size.height) / 2,
                                                                      engine::colors::white.withOpacity(0.54f));
                                                  }),
                                                  padding(Insets::all(kEmblemMargin), image("assets/images/block.png"))},
                                                 Alignment::center(), true)));
  // The balls, oldest first, drawn about the area's centre; a finished one stays, unseen.
  auto burst = painted([this](engine::Canvas& canvas, engine::Size size) {
    const engine::TimePoint now = ui().now();
    for (const BurstBall& ball : balls_) {
      // The share of its life the ball has used, which sets both distance and fading. At 300 ms t
      // is 0.5: a ball with angle pi/2 is then 50 to the right of the centre at half opacity.
      float t = std::clamp(float(std::chrono::duration<double, std::milli>(now - ball.born).count()) / ballMs, 0.f, 1.f);
      if (t >= 1) continue;
      engine::Point at{size.width / 2 + kBallFlight * t * std::sin(ball.angle),
                       size.height / 2 - kBallFlight * t * std::cos(ball.angle)};
      canvas.fillCircle(at, kBallDiameter / 2, ball.color().withOpacity(1 - t));
    }
  });
  auto area = sized(std::nullopt, kAreaHeight,
                    stack({emblem, positioned({.left = 0, .top = 0, .right = 0, .bottom = 0}, burst)}, Alignment::center()));
  return center(column({area, opacity(conversationVisible_ ? 1.f : 0.f, conversation())}));
}

ViewPtr GetWalletPage::conversation() {
  // Stays in range because the refuse button advances step_ only while another row follows.
  const Step& step = kSteps[step_];
  // Hidden buttons stay in place, so the page does not jump, but cannot be pressed.
  const bool live = conversationVisible_;
  auto act = [live](std::function<void()> action) { return live ? std::move(action) : std::function<void()>(); };
  std::vector<ViewPtr> buttons;
  if (step.accept) {
    buttons.push_back(button(ButtonKind::raised, step.accept, act([this] { claim(); }), {.fill = engine::colors::red}));
  }
  buttons.push_back(button(ButtonKind::raised, step.refuse, act([this] {
                             if (step_ + 1 < int(std::size(kSteps))) {
                               ++step_;
                               markNeedsBuild();
                             } else {
                               quit();
                             }
                           }),
                           {.fill = engine::colors::green}));
  return column({sized(std::nullopt, 24), text(step.question, {.size = 16}), sized(std::nullopt, 12),
                 row(std::move(buttons), {.gap = 12})});
}

// Reached from the last refusal and from a claim; quit_ keeps the event from being sent twice.
void GetWalletPage::quit() {
  if (quit_) return;
  // The cover replaces this page; whatever is still pending must not act after this.
  quit_ = true;
  lifetime_.end();
  machine_.add(GlobalEvent::quit());
}

// Pressing again does not cancel earlier requests, so several replies may arrive, in any order,
// and each runs this callback until quit() or hidden() ends the lifetime.
void GetWalletPage::claim() {
  reward_.http.get(reward_.address).then(lifetime_.guard([this](const engine::Result<engine::HttpResponse>& reply) {
    // Only a request without a response stops here; an HTTP error status counts as a reply and
    // goes on to be judged below.
    if (!reply) {
      // The player stays on the question, free to press again; the console says why.
      reward_.console << "The reward could not be claimed: " << consoleSafe(reply.error()) << std::endl;
      return;
    }
    const engine::HttpResponse& response = reply.value();
    // Looks into the reply's bytes without copying them, so it must not be kept beyond this
    // callback.
    std::string_view body(reinterpret_cast<const char*>(response.body.data()), response.body.size());
    RewardAnswer answer = rewardAddressFromReply(response.status, response.contentType, body);
    // Printed for every 2xx reply, even one that holds no usable address or comes after another
    // was opened.
    if (response.status >= 200 && response.status <= 299) reward_.console << consoleSafe(body) << std::endl;
    // One address is opened, however many presses were answered.
    if (!answer.ok() || opening_) return;
    // Not cleared again, since both ways on from here lead to quit().
    opening_ = true;
    if (!reward_.launcher) {
      quit();
      return;
    }
    reward_.launcher->launch(answer.address).then(lifetime_.guard([this](const engine::Result<engine::Done>&) { quit(); }));
  }));
}

}  // namespace orvanta
