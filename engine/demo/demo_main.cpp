// The demo screen in a real window: `engine_demo_app [--quit-after-ms N]`.
// With a quit time it closes itself, which is how the end-to-end check runs it under Xvfb.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/demo/demo_screen.h"
#include "engine/runtime/loop.h"
#include "engine/ui/ui.h"

int main(int argc, char** argv) {
  long quitAfter = -1;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after-ms") == 0) quitAfter = std::strtol(argv[i + 1], nullptr, 10);
  }
  engine::RealClock clock;
  auto window = engine::Window::open({.title = "orvanta demo", .width = 900, .height = 600});
  if (!window) {
    std::fprintf(stderr, "demo: %s\n", window.error().c_str());
    return 1;
  }
  engine::Loop loop(std::move(window).value(), engine::Assets::fromProgram(), clock);
  engine::ui::Ui ui(loop);
  engine::demo::DemoMachine machine;
  ui.show(std::make_unique<engine::demo::DemoScreen>(machine));
  engine::Timer quit;
  if (quitAfter >= 0) quit = loop.timers().after(engine::milliseconds(quitAfter), [&] { loop.quit(); });
  loop.run();
  std::printf("demo: %llu frames drawn, %s\n", static_cast<unsigned long long>(loop.framesDrawn()),
              loop.window().vsync() ? "vsync" : "no vsync");
  return loop.framesDrawn() > 0 ? 0 : 1;
}
