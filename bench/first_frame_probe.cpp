// Preloaded into a program by bench/startup_bench.py: when the program first shows a window
// (the game and the bare window both do so right after their first frame is drawn), the
// process's CPU time so far is written to the file named by ORVANTA_FIRST_FRAME_PROBE, and
// the window is shown as asked. Read from outside, the CPU time would also count whatever
// the program does until the window is seen, which differs between the programs (the game
// goes on animating its cover; the bare window waits).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

extern "C" __attribute__((visibility("default"))) void SDL_ShowWindow(SDL_Window* window) {
  static bool noted = false;
  if (!noted) {
    noted = true;
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    if (const char* file = std::getenv("ORVANTA_FIRST_FRAME_PROBE")) {
      if (std::FILE* out = std::fopen(file, "w")) {
        std::fprintf(out, "%.3f\n", double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6);
        std::fclose(out);
      }
    }
  }
  using Show = void (*)(SDL_Window*);
  if (auto show = reinterpret_cast<Show>(dlsym(RTLD_NEXT, "SDL_ShowWindow"))) show(window);
}
