// Preloaded into the installed game: the time of every frame it presents from its start
// through its first seconds (the cover fading in), by the clock and by the presenting
// thread's CPU time, and what of the sound library's opening fell in each frame — the
// mixer's library loaded, the audio device opened, each effect decoded — with what it cost
// on the thread that did it. Written once, to the file named by ORVANTA_FRAME_TIMES, by a
// thread of the probe's own when ORVANTA_FRAME_TIMES_SECONDS (default 2) have passed since
// the start (the cover draws no frames once its fade-ins are over); nothing is written
// while frames are timed, so the probe adds no work of its own to them.
//   cmake --install build/release --prefix install
//   ORVANTA_FRAME_TIMES=frames.txt LD_PRELOAD=$PWD/build/release/bench/libbench_frame_times_probe.so
//     SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 taskset -c 4,5 timeout 3
//     xvfb-run -a -s "-noreset -screen 0 1600x900x24" install/orvanta
// (one command line), then read frames.txt. SDL's dummy audio driver stands in for a sound
// card where there is none; without a device the mixer's library loads, and nothing is
// decoded.
// Each line: the frame's number, its present's time since the start, the time since the
// frame before by the clock and the presenting thread's CPU time in it, then the sound work
// done before it (on the presenting thread unless it says otherwise). A summary ends the
// file.
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_RWops;
struct Mix_Chunk;

namespace {

double clockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Frame {
  double at, cpu;
  std::string work;
};

struct Record {
  double start = clockMs(CLOCK_MONOTONIC);
  double span = 2000;
  const char* file = std::getenv("ORVANTA_FRAME_TIMES");
  bool done = false;
  pthread_t presenter{};
  std::vector<Frame> frames;
  std::string work;  // noted since the last present, on the presenting thread

  std::mutex lock;

  Record() {
    if (const char* s = std::getenv("ORVANTA_FRAME_TIMES_SECONDS")) span = std::atof(s) * 1000;
    frames.reserve(4096);
    work.reserve(4096);
    if (!file) return;
    std::thread([this] {
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(span));
      std::lock_guard held(lock);
      // Other programs started with the same preload (the display's server) draw nothing.
      if (!frames.empty()) write();
    }).detach();
  }

  void present() {
    std::lock_guard held(lock);
    if (done || !file) return;
    if (frames.empty()) presenter = pthread_self();
    if (!pthread_equal(presenter, pthread_self())) return;
    frames.push_back({clockMs(CLOCK_MONOTONIC) - start, clockMs(CLOCK_THREAD_CPUTIME_ID), std::move(work)});
    work.clear();
  }

  // Work done on the presenting thread (or before the first frame) counts towards the next
  // frame; elsewhere it is noted as off that thread.
  void note(const char* what, const char* name, double clock, double cpu) {
    std::lock_guard held(lock);
    if (done || !file) return;
    bool onPresenter = frames.empty() || pthread_equal(presenter, pthread_self());
    char line[512];
    std::snprintf(line, sizeof line, "%s%s %s %.2f ms (CPU %.2f)", work.empty() ? "" : "; ",
                  onPresenter ? what : (std::string(what) + " off the UI thread").c_str(), name ? name : "", clock,
                  cpu);
    work += line;
  }

  void write() {
    done = true;
    std::FILE* out = std::fopen(file, "w");
    if (!out) return;
    std::vector<double> cpus, gaps;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      double gap = i ? frames[i].at - frames[i - 1].at : frames[i].at;
      double cpu = i ? frames[i].cpu - frames[i - 1].cpu : frames[i].cpu;
      std::fprintf(out, "%4zu %8.2f ms  gap %7.2f ms  CPU %7.2f ms  %s\n", i, frames[i].at, gap, cpu,
                   frames[i].work.c_str());
      if (i) {
        gaps.push_back(gap);
        cpus.push_back(cpu);
      }
    }
    if (!cpus.empty()) {
      auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
      };
      double gapMedian = median(gaps), cpuMedian = median(cpus);
      auto worstGap = std::max_element(gaps.begin(), gaps.end()) - gaps.begin();
      auto worstCpu = std::max_element(cpus.begin(), cpus.end()) - cpus.begin();
      long slow = std::count_if(gaps.begin(), gaps.end(), [&](double g) { return g > 2 * gapMedian; });
      std::fprintf(out,
                   "frames after the first: %zu; gap median %.2f ms, worst %.2f ms (frame %td, %.1f x); CPU median "
                   "%.2f ms, worst %.2f ms (frame %td, %.1f x); gaps above 2 x the median: %ld\n",
                   gaps.size(), gapMedian, gaps[std::size_t(worstGap)], worstGap + 1,
                   gaps[std::size_t(worstGap)] / gapMedian, cpuMedian, cpus[std::size_t(worstCpu)], worstCpu + 1,
                   cpus[std::size_t(worstCpu)] / cpuMedian, slow);
    }
    std::fclose(out);
  }
};

Record& record() {
  static Record r;
  return r;
}

template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The sound library is loaded privately, beside the game's mixer library, so its calls are
// found in it, already loaded, rather than among the program's own.
template <class F>
F mixers(const char* name) {
  static void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  return reinterpret_cast<F>(dlsym(mixer, name));
}

// Times a call on the calling thread and notes it.
template <class Call>
auto timed(const char* what, const char* name, Call call) {
  double clock = clockMs(CLOCK_MONOTONIC), cpu = clockMs(CLOCK_THREAD_CPUTIME_ID);
  auto result = call();
  record().note(what, name, clockMs(CLOCK_MONOTONIC) - clock, clockMs(CLOCK_THREAD_CPUTIME_ID) - cpu);
  return result;
}

[[gnu::constructor]] void started() { record(); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto present = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  present(renderer);
  record().present();
}

__attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
  static auto swap = next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
  swap(window);
  record().present();
}

// The mixer's library and what it pulls in (only those of the sound's own; the game's other
// libraries are loaded before the first frame).
__attribute__((visibility("default"))) void* dlopen(const char* file, int mode) {
  static auto open = next<void* (*)(const char*, int)>("dlopen");
  if (!file || !std::strstr(file, "mixer")) return open(file, mode);
  return timed("loaded", file, [&] { return open(file, mode); });
}

__attribute__((visibility("default"))) int Mix_OpenAudio(int frequency, std::uint16_t format, int channels, int chunk) {
  static auto open = mixers<int (*)(int, std::uint16_t, int, int)>("Mix_OpenAudio");
  return timed("opened the audio device", nullptr, [&] { return open(frequency, format, channels, chunk); });
}

__attribute__((visibility("default"))) Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* source, int freeSource) {
  static auto load = mixers<Mix_Chunk* (*)(SDL_RWops*, int)>("Mix_LoadWAV_RW");
  return timed("decoded an effect", nullptr, [&] { return load(source, freeSource); });
}

}  // extern "C"
