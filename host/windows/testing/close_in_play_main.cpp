// Test program, not shipped: the installed game as orvanta.exe runs it, with a frame drawn
// on every turn, closed by the player in the middle of play. After 5 frames a close
// arrives at the game's window right behind a turn that is already queued, so that the
// close is waiting while that turn reads its input: the moment a platform layer that
// pumps the thread's messages inside a turn would tear the engine down under itself.
//
// Exit codes as orvanta.exe's: 0 once the window has closed and the engine has shut down.
#include "test_window_main.h"

namespace {

// Enough to be well into play; each frame drawn under wine costs a tenth of a second or more,
// and the test closes the game 20 times.
constexpr int kFramesBeforeClosing = 5;

class ClosedInPlay final : public EngineWindow {
 public:
  using EngineWindow::EngineWindow;

 protected:
  bool afterCreate() override {
    if (!EngineWindow::afterCreate()) return false;
    orv_engine_set_next_frame_callback(engine(), frameDrawn, this);
    return true;
  }

 private:
  static void frameDrawn(void* self) {
    auto& window = *static_cast<ClosedInPlay*>(self);
    OrvEngine* engine = window.engine();
    // The next turn draws again, as a running field does.
    orv_engine_force_redraw(engine);
    if (++window.frames_ == kFramesBeforeClosing) {
      PostMessageW(window.handle(), WM_CLOSE, 0, 0);
    } else {
      orv_engine_set_next_frame_callback(engine, frameDrawn, self);
    }
  }

  int frames_ = 0;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return runTestWindow<ClosedInPlay>([](ClosedInPlay&) { return 0; });
}
