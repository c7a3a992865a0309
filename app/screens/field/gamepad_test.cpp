// A gamepad on the field, emulated by SDL's virtual joystick: the stick walks the player
// as far as it is pushed, the d-pad like the arrows, Start pauses, and a pad pulled out
// mid-walk leaves the player standing.
#include <SDL.h>
#include <gtest/gtest.h>

#include "core/testing/recording_slots.h"
#include "engine/testing/harness.h"
#include "field/field_random.h"
#include "field/testing/recording_music.h"
#include "screens/field/field_game_page.h"

namespace orvanta {
namespace {

// Owns one emulated pad from attach to detach. Button and axis numbers are SDL's controller enums
// used as raw joystick indexes, which holds because the pad is described with as many axes and
// buttons as those enums count.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    // A negative index means the attach failed; the stick then stays null and ready() reports it.
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ >= 0) stick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualPad() { unplug(); }
  bool ready() const { return stick_ != nullptr; }
  // `v` runs from -1 to 1: 1.0 becomes 32767 and 0.625 becomes 20479. SDL hands the new value on
  // when it next updates its joysticks, so advance the harness before checking.
  void axis(SDL_GameControllerAxis a, double v) { SDL_JoystickSetVirtualAxis(stick_, a, Sint16(v * 32767)); }
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(stick_, b, down ? 1 : 0); }
  // Clearing the handle makes a second call do nothing, so the destructor may follow an explicit
  // unplug.
  void unplug() {
    if (!stick_) return;
    SDL_JoystickClose(stick_);
    stick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
  }

 private:
  int index_ = -1;
  SDL_Joystick* stick_ = nullptr;
};

// The harness is declared last and so destroyed first, before the music and the global machine its
// page was given.
struct FieldPad : ::testing::Test {
  FixedDaySeed seed{11};
  RecordingMusic music;
  RecordingSlots slots;
  GlobalMachine global{slots};
  engine::testing::Harness h{{.width = 1280, .height = 720}};

  FieldGamePage& open() {
    GameContent record = GameContent::newGame("Ann");
    // Without this the first day's tutorial would stop the world after 200 ms, and no walk could
    // be measured.
    record.hintShown.set(GameStage::field, true);
    FieldGamePage& page = h.show<FieldGamePage>(global, std::move(record), music);
    h.advance(20);
    return page;
  }
  void TearDown() override {
    h.ui().show(nullptr);
    h.settle();
  }
};

TEST_F(FieldPad, TheStickWalksAsFarAsItIsPushedTheDPadLikeTheArrowsAndStartPauses) {
  FieldGamePage& page = open();
  VirtualPad pad;  // plugged in while the game runs
  ASSERT_TRUE(pad.ready()) << SDL_GetError();
  h.advance(50);
  auto speed = [&] { return page.gameMachine().state().speed; };

  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0);
  h.advance(50);
  EXPECT_NEAR(speed().x, 1.0, 1e-3);
  Vec2 before = page.gameMachine().state().position;
  h.advance(500);
  double full = page.gameMachine().state().position.x - before.x;
  EXPECT_GT(full, 50);

  // A result of 0.5 here implies a dead zone of 0.25: (0.625 - 0.25) / (1 - 0.25) = 0.5.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.625);  // half way between the dead zone and the edge
  h.advance(50);
  EXPECT_NEAR(speed().x, 0.5, 0.01) << "the stick is analogue";
  // Inside that dead zone, so the speed must be exactly zero. The stick keeps this lean through
  // the d-pad checks below, which therefore see the d-pad alone.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1);
  h.advance(50);
  EXPECT_EQ(speed(), (Vec2{0, 0})) << "a stick that barely leans rests";

  // Each way of the d-pad walks its own way, as its arrow does, and stops when let go.
  const std::pair<SDL_GameControllerButton, Vec2> ways[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, {0, -1}},
                                                            {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0, 1}},
                                                            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {-1, 0}},
                                                            {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {1, 0}}};
  for (const auto& [button, way] : ways) {
    pad.button(button, true);
    h.advance(50);
    EXPECT_EQ(speed(), way) << SDL_GameControllerGetStringForButton(button);
    pad.button(button, false);
    h.advance(50);
    EXPECT_EQ(speed(), (Vec2{0, 0})) << SDL_GameControllerGetStringForButton(button);
  }

  pad.button(SDL_CONTROLLER_BUTTON_START, true);
  // Time passes between press and release so that the game sees the button down before it comes
  // up.
  h.advance(50);
  pad.button(SDL_CONTROLLER_BUTTON_START, false);
  h.advance(50);
  EXPECT_TRUE(h.shows("Paused"));
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  h.advance(50);
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  h.advance(50);
  EXPECT_FALSE(h.shows("Paused")) << "A presses Resume";

  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -1.0);
  h.advance(50);
  EXPECT_LT(speed().x, -0.99);
  // The stick is still hard left and is never centred by the test, so only the pad's removal can
  // stop the player.
  pad.unplug();
  h.advance(50);
  EXPECT_EQ(speed(), (Vec2{0, 0})) << "the player walks on with the pad gone";
}

}  // namespace
}  // namespace orvanta
