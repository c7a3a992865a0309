// Field frames of a tough day as the player meets them, at 1280 x 720: the day's real
// roster — the terrain under a walking player, 40 pieces of trash, the blocks with their
// glow and arrows (the Phone is owned), a full bag so nothing is picked up — and the real
// threat spawner bringing zombies, ghosts, swarms and explosions, for two minutes of play
// at 60 frames a second. Each frame of the world (update and drawing) is timed by the
// clock and by the thread's CPU time, so that a busy machine neither hides a hitch nor
// invents one; the worst frame after the first second is printed with what the world did
// in it, and so is each frame above twice the median (the first 20), beside the machine's
// own check below; with --steps, the slowest few also with where their time went, step by step
// (frame_probe.h), at a price: every frame is slower, so the other figures are not the
// game's. Beside them, the same fixed arithmetic timed after every frame tells how far the
// machine itself stretches a thread's CPU time, frame by frame. For the first two minutes each frame is followed by the same tree drawn naively
// straight to SDL (every tile's layers scaled and turned, every sprite scaled from its
// picture, every circle filled edge by edge): median, 99th percentile and worst of both.
// The process's resident size after the first minute and at the end tells whether the
// caches stay bounded over a longer day (--minutes 10). Then collision detection alone
// with 100 hitboxes.
//   build/release/bench/bench_field_frame [--minutes N]          headless software renderer
//   xvfb-run -a build/release/bench/bench_field_frame --gl [--minutes N]   GL renderer in a window
//   build/release/bench/bench_field_frame --no-naive     our frames alone, for a profiler
//   build/release/bench/bench_field_frame --seconds N    a shorter day, while trying things
//   build/release/bench/bench_field_frame --steps        also where the slowest frames' time
//                                                        went, step by step (it costs time)
//   --read-back   each frame waits for its drawing by reading one pixel back (for the
//                 browser's WebGL, which draws in another process: bench/web_bench.mjs)
//   --animation-frames   in the browser, each frame goes on at the page's next animation
//                 frame, as the game's does (no fixed work between them)
// On GL the driver draws on threads of its own (llvmpipe shades the pixels there): the
// thread's CPU time leaves their share out, the process's CPU time counts it, and so does
// the clock when the machine is idle. The GL renderer is made as the game makes it, with
// SDL's batching of draw calls.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/runtime/loop.h"
#ifdef __EMSCRIPTEN__
#include "engine/runtime/linked_libraries.h"
#include "image_decoder.h"
extern "C" SDL_Surface* orv_decode_image(const char* file);
// Hands the page's thread back to the browser until its next animation frame
// (bench/web_bench_frames.js). It never throws, so it is called straight and not through
// the JS wrapper of a call that may throw, which the wait could not cross.
extern "C" void bench_next_animation_frame() noexcept;
#endif
#include "engine/world/frame_probe.h"
#include "engine/world/hitbox.h"
#include "engine/world/shapes.h"
#include "engine/world/sprite.h"
#include "field/building_block_component.h"
#include "field/explosion_component.h"
#include "field/field_music.h"
#include "field/field_random.h"
#include "field/ghost_component.h"
#include "field/indicator_manager.h"
#include "field/mosquito_group_component.h"
#include "field/orvanta_game.h"
#include "field/player_component.h"
#include "field/sizes.h"
#include "field/spawn_enemy_component.h"
#include "field/tile_generation_component.h"
#include "field/trash_component.h"
#include "field/zombie_component.h"

namespace {

using namespace engine;
using namespace engine::world;
using orvanta::Vec2;

struct Silence final : orvanta::FieldMusic {
  void playMusic(const std::string&, double) override {}
  void stopMusic() override {}
  void holdMusic(bool) override {}
  void playEffect(const std::string&, double) override {}
};

struct Figures {
  double median, p99, worst, mean;
};

// Leaves out the first frame, which loads and bakes.
Figures summarise(std::vector<double> ms) {
  ms.erase(ms.begin());
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double m : ms) sum += m;
  return {ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(), sum / double(ms.size())};
}

double since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Whether the system keeps CPU time per thread and process; the browser does not, and there
// the clock stands in for it (the benchmark says so), so that the fixed work below is still
// sized to its 2 ms and the slow frames are still told, by the clock.
bool cpuClocksKept() {
  timespec t{};
  return clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0 && clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) == 0;
}

double cpuMs(clockid_t clock) {
  static const bool kept = cpuClocksKept();
  timespec t{};
  clock_gettime(kept ? clock : CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
// This thread's CPU time in milliseconds: what the frame cost, whoever else ran meanwhile.
double threadCpuMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }
// The whole process's, the GL driver's threads included.
double processCpuMs() { return cpuMs(CLOCK_PROCESS_CPUTIME_ID); }

// The machine's own noise: the same arithmetic, touching no memory, run after every frame
// and timed the same way. Its CPU time should never change; when it does, the machine
// charged this thread for time it did not use (the hypervisor holding the virtual CPU,
// another process on the core), and a field frame stretched as much was no hitch of ours.
class FixedWork {
 public:
  // Sized to take about `ms` of CPU time here and now.
  explicit FixedWork(double ms) {
    double start = threadCpuMs();
    run(1 << 20);
    rounds_ = long(double(1 << 20) * ms / std::max(threadCpuMs() - start, 1e-3));
  }
  // This thread's CPU time for one run, in milliseconds.
  double timed() {
    double start = threadCpuMs();
    run(rounds_);
    return threadCpuMs() - start;
  }

 private:
  static void run(long rounds) {
    unsigned x = 1;
    for (long k = 0; k < rounds; ++k) x = x * 1664525u + 1013904223u;
    sink = x;
  }
  static inline volatile unsigned sink = 0;
  long rounds_ = 0;
};

// The process's resident size in MiB.
double residentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  }
  return 0;
}

// Where a frame's time went: each step's own time (the steps inside it left out), summed
// by step and kind of component, e.g. "draw ZombieComponent". By the clock, since the
// thread's CPU time costs a system call a reading, too much for the hundreds of steps of
// a frame: a step is told truly in a frame whose clock is close to its CPU time. SDL
// batches drawing until the present; on the CPU renderer the batch is drawn at each step's
// edges, so that the pixels are charged to the step that asked for them (the GL driver
// draws on threads of its own, and its batching is left as the game has it).
class FrameBreakdown final : public FrameProbe {
 public:
  explicit FrameBreakdown(SDL_Renderer* flushEach) : flushEach_(flushEach) {}

  struct Cost {
    double ms = 0;
    int times = 0;
  };
  using Costs = std::map<std::string, Cost>;

  void enter(const Component* component, const char* step) override {
    if (flushEach_) SDL_RenderFlush(flushEach_);
    open_.push_back({&labelOf(component, step), std::chrono::steady_clock::now(), 0});
  }
  void leave() override {
    if (flushEach_) SDL_RenderFlush(flushEach_);
    Open done = open_.back();
    open_.pop_back();
    double spent = since(done.start);
    Cost& cost = frame_[done.label];
    cost.ms += spent - done.inner;
    ++cost.times;
    if (!open_.empty()) open_.back().inner += spent;
  }
  // A step of the benchmark's own (the present), outside the world.
  void add(const std::string& label, double ms) {
    frame_[&label].ms += ms;
    ++frame_[&label].times;
  }
  // The frame's costs by label, the costliest first; the next frame starts empty.
  std::vector<std::pair<std::string, Cost>> takeFrame() {
    std::vector<std::pair<std::string, Cost>> out;
    for (const auto& [label, cost] : frame_) out.emplace_back(*label, cost);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second.ms > b.second.ms; });
    frame_.clear();
    return out;
  }

 private:
  struct Open {
    const std::string* label;
    std::chrono::steady_clock::time_point start;
    double inner;  // the steps inside it
  };
  const std::string& labelOf(const Component* component, const char* step) {
    auto key = std::make_pair(component ? std::type_index(typeid(*component)) : std::type_index(typeid(void)),
                              std::string(step));
    auto it = labels_.find(key);
    if (it != labels_.end()) return it->second;
    std::string label = step;
    if (component) {
      int status = 0;
      char* name = abi::__cxa_demangle(typeid(*component).name(), nullptr, nullptr, &status);
      std::string type = status == 0 ? name : typeid(*component).name();
      std::free(name);
      std::size_t scope = type.rfind("::");
      label.append(" ").append(type, scope == std::string::npos ? 0 : scope + 2, std::string::npos);
    }
    return labels_.emplace(key, label).first->second;
  }

  SDL_Renderer* flushEach_;
  std::map<std::pair<std::type_index, std::string>, std::string> labels_;
  std::vector<Open> open_;
  std::map<const std::string*, Cost> frame_;
};

// What the world did in a frame: the threats on the field, those that came in it, and
// whether the ground under the camera changed.
struct FrameStory {
  std::size_t threats = 0;
  std::map<std::string, int> arrived;
  bool groundStreamed = false;
  int groundChunksPainted = 0;

  std::string describe() const {
    std::string out = std::to_string(threats) + " threats on the field";
    for (const auto& [kind, n] : arrived) out += ", " + std::to_string(n) + " " + kind + " arrived";
    if (groundStreamed) out += ", ground tiles streamed in or out";
    if (groundChunksPainted) out += ", " + std::to_string(groundChunksPainted) + " ground chunks painted";
    return out;
  }
};

// The threats on the field now, each with its kind.
std::vector<std::pair<const Component*, const char*>> threatsOn(const orvanta::FieldRoster& roster) {
  std::vector<std::pair<const Component*, const char*>> found;
  for (const auto* c : roster.zombies) found.emplace_back(c, "zombie");
  for (const auto* c : roster.ghosts) found.emplace_back(c, "ghost");
  for (const auto* c : roster.swarms) found.emplace_back(c, "swarm");
  for (const auto* c : roster.explosions) found.emplace_back(c, "explosion");
  return found;
}

// The naive way to draw what the world holds: walk the tree in drawing order and send
// every picture and shape straight to SDL, scaled and turned from its source each time.
class NaiveDraw {
 public:
  NaiveDraw(SDL_Renderer* renderer, const Component* skip) : renderer_(renderer), skip_(skip) {}

  void draw(const Component& c, Point cameraTopLeft, float angle) {
    if (&c == skip_) return;
    float turned = angle + c.angle;
    Point centre = c.absoluteCenter() - cameraTopLeft;
    SDL_FRect dst{centre.x - c.size.width / 2, centre.y - c.size.height / 2, c.size.width, c.size.height};
    double degrees = turned * 180 / std::numbers::pi;
    if (auto* sprite = dynamic_cast<const SpriteComponent*>(&c)) drawSprite(*sprite, dst, degrees);
    if (auto* circle = dynamic_cast<const CircleComponent*>(&c)) drawCircle(centre, circle->radius(), circle->color);
    if (auto* box = dynamic_cast<const RectangleComponent*>(&c)) drawQuad(c, cameraTopLeft, box->color);
    std::vector<const Component*> order;
    for (const auto& child : c.children()) order.push_back(child.get());
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->priority < b->priority; });
    for (const Component* child : order) draw(*child, cameraTopLeft, turned);
  }

 private:
  void drawSprite(const SpriteComponent& s, const SDL_FRect& dst, double degrees) {
    SDL_Rect src{};
    const Image* image = s.image().get();
    if (auto* animated = dynamic_cast<const AnimatedSpriteComponent*>(&s); animated && animated->sheet()) {
      image = animated->sheet()->image().get();
      Rect f = animated->sheet()->frame(animated->animation() ? animated->animation()->row : 0, animated->currentFrame());
      src = {int(f.x), int(f.y), int(f.width), int(f.height)};
    } else if (image && s.source()) {
      src = {int(s.source()->x), int(s.source()->y), int(s.source()->width), int(s.source()->height)};
    } else if (image) {
      src = {0, 0, image->width(), image->height()};
    }
    if (!image) return;
    SDL_RenderCopyExF(renderer_, image->texture(), &src, &dst, degrees, nullptr,
                      s.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }

  void drawCircle(Point centre, float radius, Color color) {
    const int segments = 24;
    std::vector<SDL_Vertex> fan;
    SDL_Color c{color.r, color.g, color.b, color.a};
    for (int i = 0; i < segments; ++i) {
      double a0 = 2 * std::numbers::pi * i / segments, a1 = 2 * std::numbers::pi * (i + 1) / segments;
      fan.push_back({{centre.x, centre.y}, c, {}});
      fan.push_back({{centre.x + radius * float(std::cos(a0)), centre.y + radius * float(std::sin(a0))}, c, {}});
      fan.push_back({{centre.x + radius * float(std::cos(a1)), centre.y + radius * float(std::sin(a1))}, c, {}});
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, fan.data(), int(fan.size()), nullptr, 0);
  }

  void drawQuad(const Component& c, Point cameraTopLeft, Color color) {
    Transform t = c.absoluteTransform();
    SDL_Color k{color.r, color.g, color.b, color.a};
    Point p[4] = {t.apply(Point{0, 0}), t.apply(Point{c.size.width, 0}), t.apply(Point{c.size.width, c.size.height}),
                  t.apply(Point{0, c.size.height})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x - cameraTopLeft.x, p[i].y - cameraTopLeft.y}, k, {}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
  }

  SDL_Renderer* renderer_;
  const Component* skip_;
};

}  // namespace

int main(int argc, char** argv) {
  bool gl = false, withNaive = true, steps = false;
  // In the browser WebGL draws in another process once the frame's calls have returned:
  // with --read-back one pixel is read back before each present, so the frame's time
  // holds the drawing too, as the native GL frame's present waits for its driver.
  bool readBack = false;
  // With --animation-frames each frame hands the page's thread back to the browser and goes
  // on at its next animation frame, as the game's page does: the frame's time then runs to
  // the next frame's start and holds the browser's drawing of it and its showing on the page.
  bool animationFrames = false;
  int seconds = 2 * 60;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gl") == 0) gl = true;
    if (std::strcmp(argv[i], "--no-naive") == 0) withNaive = false;
    if (std::strcmp(argv[i], "--steps") == 0) steps = true;
    if (std::strcmp(argv[i], "--read-back") == 0) readBack = true;
    if (std::strcmp(argv[i], "--animation-frames") == 0) animationFrames = true;
    if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc) seconds = 60 * std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::max(2, std::atoi(argv[++i]));
  }
#ifdef __EMSCRIPTEN__
  // In the browser the frames are drawn as the game's are there: WebGL, through SDL's
  // OpenGL ES renderer, in the page's canvas (bench/web_bench.mjs runs it in Chromium);
  // the picture decoder is linked in, as in the game's page.
  gl = true;
  // SDL would hand the thread back at every present, when it may: the game's page never does.
  setenv("SDL_EMSCRIPTEN_ASYNCIFY", "0", 1);
  engine::linkLibrary(ORVANTA_IMAGE_DECODER_LIBRARY,
                      {{engine::kDecodeImage, reinterpret_cast<void*>(&orv_decode_image)}});
#endif
  if (gl) {
#ifndef __EMSCRIPTEN__
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
#endif
    setenv("SDL_RENDER_VSYNC", "0", 1);
    // Naming the driver would turn SDL's batching off, which the game's renderer has.
    setenv("SDL_RENDER_BATCHING", "1", 1);
  }
  RealClock clock;
  Loop loop(Window::open({.width = 1280, .height = 720, .headless = !gl}).value(), Assets::fromProgram(), clock);
  SDL_Renderer* renderer = loop.window().renderer();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  int drawableWidth = 0, drawableHeight = 0;
  SDL_GetRendererOutputSize(renderer, &drawableWidth, &drawableHeight);
  std::printf("renderer: %s, drawing %d x %d pixels%s\n", info.name, drawableWidth, drawableHeight,
              cpuClocksKept() ? "" : "; no CPU clock here: its times below are the clock's");

  // A tough day at the bottom middle of the field, with the Phone, for a player who does
  // not die of it, so the threats keep coming for the whole two minutes.
  orvanta::FixedDaySeed seed(11);
  orvanta::GameState dayStart;
  dayStart.position = {1575, 2900};
  dayStart.difficulty = orvanta::Difficulty::tough;
  dayStart.health = 1e9;
  dayStart.goods.set(orvanta::allGoods::Phone, true);
  orvanta::GameMachine machine(dayStart);
  Silence silence;
  orvanta::OrvantaGame game(loop.images(), machine, silence);
  game.start({1280, 720});
  for (int i = 0; i < 30; ++i) {
    machine.add(orvanta::GameEvent::pick(orvanta::PickableItem::normal("A coke can.", "can", 0.7, 0.3)));
  }

  // Up the mountain to its middle, where he walks a square, 3 s a side, so the camera, the
  // ground and the threats' aims move all the time. Pickups gather around him.
  const Point middle{1575, 1575};
  const orvanta::FieldRoster& roster = game.roster();
  roster.player->moveBy({0, 1575 - 2900});
  std::mt19937 random(11);
  std::uniform_real_distribution<float> u(0, 1);
  auto nearby = [&] { return middle + Point{(u(random) - 0.5f) * 1600, (u(random) - 0.5f) * 1000}; };
  for (auto* trash : roster.trash) trash->position = nearby();
  auto block = roster.blocks.begin();
  for (std::size_t i = 0; i < 2; ++i) (*block++)->position = nearby();
  orvanta::TileGenerationComponent* terrain = roster.terrain;
  auto path = loop.assets().find("assets/images/tile.png");
  SDL_Texture* tileSheet = IMG_LoadTexture(renderer, path.value().string().c_str());
  NaiveDraw naiveDraw(renderer, terrain);
  const float t = float(game.tileSize());

  const Vec2 walk[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  const int frames = seconds * 60, naiveFrames = withNaive ? std::min(frames, 2 * 60 * 60) : 0;
  Canvas& canvas = loop.canvas();
  // Every frame's records are made before the day starts, so that the resident size tells
  // the game's memory over the day and not the benchmark's own records growing with it.
  std::vector<double> ours(frames), oursCpu(frames), oursProcessCpu(frames), fixedCpu(frames);
  std::vector<double> naive(naiveFrames), naiveCpu(naiveFrames), naiveProcessCpu(naiveFrames);
  FixedWork fixedWork(2);
  std::size_t mostThreats = 0, threats = 0;
  double residentAfterAMinute = 0;
  std::vector<FrameStory> stories(frames);  // what the world did in each frame
  std::vector<const Component*> before;
  const int settled = 60;  // the first second loads and bakes
  // Where the time went in the slowest frames after the first second, the slowest first.
  struct SlowFrame {
    int frame;
    std::vector<std::pair<std::string, FrameBreakdown::Cost>> costs;
  };
  constexpr std::size_t kSlowestTold = 5;
  std::vector<SlowFrame> slowest;
  FrameBreakdown breakdown(gl ? nullptr : renderer);
  const std::string presentStep = "present";
  if (steps) game.setFrameProbe(&breakdown);
  // Waits for everything drawn so far: the pixel cannot be read before it is drawn.
  auto readOnePixel = [renderer] {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  };
  for (int i = 0; i < frames; ++i) {
    const auto frame = std::size_t(i);
    if (i % 180 == 0) machine.add(orvanta::GameEvent::move(walk[(i / 180) % 4]));
    before.clear();
    for (const auto& [c, kind] : threatsOn(roster)) before.push_back(c);
    std::size_t tilesBefore = terrain->children().size();
    int chunksBefore = terrain->ground()->paints();
    auto start = std::chrono::steady_clock::now();
    double cpuStart = threadCpuMs(), processStart = processCpuMs();
    game.tick(1.0 / 60);
    canvas.begin(1, colors::black);
    game.renderFrame(canvas);
    if (readBack) readOnePixel();
    auto presentStart = std::chrono::steady_clock::now();
    loop.window().present();
    if (steps) breakdown.add(presentStep, since(presentStart));
#ifdef __EMSCRIPTEN__
    if (animationFrames) bench_next_animation_frame();
#endif
    ours[frame] = since(start);
    oursCpu[frame] = threadCpuMs() - cpuStart;
    oursProcessCpu[frame] = processCpuMs() - processStart;
    auto costs = breakdown.takeFrame();
    auto slower = [&](const SlowFrame& a, const SlowFrame& b) { return oursCpu[std::size_t(a.frame)] > oursCpu[std::size_t(b.frame)]; };
    if (steps && i >= settled && (slowest.size() < kSlowestTold || oursCpu[frame] > oursCpu[std::size_t(slowest.back().frame)])) {
      if (slowest.size() == kSlowestTold) slowest.pop_back();
      slowest.push_back({i, std::move(costs)});
      std::sort(slowest.begin(), slowest.end(), slower);
    }
    const auto now = threatsOn(roster);
    threats += now.size();
    mostThreats = std::max(mostThreats, now.size());
    FrameStory& story = stories[frame];
    story.threats = now.size();
    story.groundStreamed = terrain->children().size() != tilesBefore;
    story.groundChunksPainted = terrain->ground()->paints() - chunksBefore;
    for (const auto& [c, kind] : now) {
      if (std::find(before.begin(), before.end(), c) == before.end()) ++story.arrived[kind];
    }
    if (i == 60 * 60 - 1) residentAfterAMinute = residentMiB();
    // Between animation frames the browser is drawing the last one: work of ours there
    // would hide part of it.
    if (!animationFrames) fixedCpu[frame] = fixedWork.timed();
    if (i >= naiveFrames) continue;

    // The same frame, naively.
    start = std::chrono::steady_clock::now();
    cpuStart = threadCpuMs(), processStart = processCpuMs();
    Point cam = game.camera().centre();
    float left = cam.x - 640, top = cam.y - 360;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int x0 = int(std::floor((left - t) / t)), x1 = int(std::ceil((left + 1280 + t) / t));
    int y0 = int(std::floor((top - t) / t)), y1 = int(std::ceil((top + 720 + t) / t));
    for (int y = std::max(0, y0); y < std::min(36, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(36, x1); ++x) {
        orvanta::Tile tile = terrain->tiles().find({x, y}).value_or(orvanta::Tile{});
        SDL_FRect dst{float(x) * t - left, float(y) * t - top, t, t};
        SDL_Rect plain{16, 0, 16, 16}, kind{16 * tile.type, 0, 16, 16};
        SDL_RenderCopyExF(renderer, tileSheet, &plain, &dst, 0, nullptr, SDL_FLIP_NONE);
        SDL_RenderCopyExF(renderer, tileSheet, &kind, &dst, 90.0 * tile.rotation, nullptr, SDL_FLIP_NONE);
      }
    }
    std::vector<const Component*> roots;
    for (const auto& c : game.children()) roots.push_back(c.get());
    std::stable_sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->priority < b->priority; });
    for (const Component* c : roots) naiveDraw.draw(*c, {left, top}, 0);
    loop.window().present();
    naive[frame] = since(start);
    naiveCpu[frame] = threadCpuMs() - cpuStart;
    naiveProcessCpu[frame] = processCpuMs() - processStart;
  }

  if (animationFrames) {
    // The browser may still be drawing the last frames: the day ends when they are drawn.
    auto start = std::chrono::steady_clock::now();
    readOnePixel();
    for (auto* last : {&ours, &oursCpu, &oursProcessCpu}) last->back() += since(start);
  }
  Figures a = summarise(ours), cpu = summarise(oursCpu);
  std::printf("field frames of a tough day, %s: %d frames (%d s), threats on the field %.1f on average and "
              "%zu at most, %zu hitboxes at the end\n",
              info.name, frames, seconds, double(threats) / frames, mostThreats, game.collisions().size());
  // The browser may queue frames and draw them in bursts: then the mean tells what the day
  // cost a frame where the median may not.
  std::printf("  world (update + draw), clock:    median %6.2f ms, mean %6.2f ms, 99th percentile %6.2f ms, worst "
              "%6.2f ms\n",
              a.median, a.mean, a.p99, a.worst);
  std::printf("  world (update + draw), CPU time: median %6.2f ms, 99th percentile %6.2f ms, worst %6.2f ms\n",
              cpu.median, cpu.p99, cpu.worst);
  Figures process = summarise(oursProcessCpu);
  std::printf("  world (update + draw), process CPU time (driver threads too): median %6.2f ms, 99th percentile %6.2f "
              "ms, worst %6.2f ms\n",
              process.median, process.p99, process.worst);
  if (naiveFrames > 0) {
    Figures b = summarise(naive), bCpu = summarise(naiveCpu), bProcess = summarise(naiveProcessCpu);
    std::printf("  naive draw of the first %d frames, clock:    median %6.2f ms, 99th percentile %6.2f ms, worst %6.2f "
                "ms\n",
                naiveFrames, b.median, b.p99, b.worst);
    std::printf("  naive draw of the first %d frames, CPU time: median %6.2f ms, 99th percentile %6.2f ms, worst %6.2f "
                "ms\n",
                naiveFrames, bCpu.median, bCpu.p99, bCpu.worst);
    std::printf("  naive draw of the first %d frames, process CPU time: median %6.2f ms, 99th percentile %6.2f ms, "
                "worst %6.2f ms\n",
                naiveFrames, bProcess.median, bProcess.p99, bProcess.worst);
    // Like with like: a busy machine stretches both clocks, but neither CPU time.
    std::printf("  world 99th percentile / naive median, CPU time: %.2f (goal on the software renderer: at most 0.25)\n",
                cpu.p99 / bCpu.median);
    std::printf("  world median / naive median, clock: %.2f, CPU time: %.2f, process CPU time: %.2f (goal on GL: at "
                "most 0.5; the GL driver draws on threads of its own, so on GL the process's CPU time counts, and "
                "the clock on an idle machine)\n",
                a.median / b.median, cpu.median / bCpu.median, process.median / bProcess.median);
  }
  int worstFrame = int(std::max_element(oursCpu.begin() + settled, oursCpu.end()) - oursCpu.begin());
  double worstCpu = oursCpu[std::size_t(worstFrame)];
  std::printf("  worst frame after the first second: frame %d (%.1f s), %.2f ms CPU, %.2f ms clock = %.1f x the CPU "
              "median (goal: at most 2); %s\n",
              worstFrame, worstFrame / 60.0, worstCpu, ours[std::size_t(worstFrame)], worstCpu / cpu.median,
              stories[std::size_t(worstFrame)].describe().c_str());
  if (steps) {
    std::printf("  the %zu slowest frames after the first second, where their time went (each step's own time by "
                "the clock, the costliest first; --steps makes every frame slower than the game's):\n",
                slowest.size());
  }
  for (const SlowFrame& f : slowest) {
    auto at = std::size_t(f.frame);
    std::printf("    frame %d: %.2f ms CPU, %.2f ms clock; %s\n     ", f.frame, oursCpu[at], ours[at],
                stories[at].describe().c_str());
    constexpr std::size_t kCostsTold = 6;
    for (std::size_t k = 0; k < std::min(kCostsTold, f.costs.size()); ++k) {
      std::printf("%s%s %.2f ms (%d)", k ? ", " : " ", f.costs[k].first.c_str(), f.costs[k].second.ms,
                  f.costs[k].second.times);
    }
    std::printf("\n");
  }
  // The slow frames together: whether they streamed ground or met new threats, or neither.
  Figures fixed = summarise(fixedCpu);
  int slow = 0, painting = 0, meeting = 0;
  std::string told;
  constexpr int kSlowTold = 20;
  for (std::size_t i = settled; i < oursCpu.size(); ++i) {
    if (oursCpu[i] <= 2 * cpu.median) continue;
    ++slow;
    painting += stories[i].groundChunksPainted > 0;
    meeting += !stories[i].arrived.empty();
    // Each with the machine's own check run right after it, which a stretched machine
    // stretches too.
    if (slow > kSlowTold) continue;
    char line[256];
    std::snprintf(line, sizeof line, "    frame %zu (%.1f s): %.2f ms CPU = %.1f x; ", i, double(i) / 60, oursCpu[i],
                  oursCpu[i] / cpu.median);
    told += line;
    if (!animationFrames) {
      std::snprintf(line, sizeof line, "fixed work after it %.1f x its median; ", fixedCpu[i] / fixed.median);
      told += line;
    }
    told += stories[i].describe() + "\n";
  }
  std::printf("  frames after the first second above 2 x the CPU median: %d; %d painted ground chunks, %d met new "
              "threats%s\n%s",
              slow, painting, meeting, slow > kSlowTold ? (" (the first " + std::to_string(kSlowTold) + " below)").c_str() : "",
              told.c_str());
  fixed.worst = *std::max_element(fixedCpu.begin() + settled, fixedCpu.end());
  auto noisy = std::count_if(fixedCpu.begin() + settled, fixedCpu.end(), [&](double ms) { return ms > 2 * fixed.median; });
  if (!animationFrames) std::printf("  the machine's own: a fixed piece of arithmetic after every frame, CPU time: median %.2f ms, worst "
              "after the first second %.2f ms = %.1f x its median, %td runs after the first second above 2 x its median (none would be, "
              "were the thread charged only for its own work)\n",
              fixed.median, fixed.worst, fixed.worst / fixed.median, noisy);
  double residentAtTheEnd = residentMiB();
  if (residentAfterAMinute > 0) {
    std::printf("  resident size: %.1f MiB after the first minute, %.1f MiB after %d s (%+.1f%%; goal: within "
                "10%%)\n",
                residentAfterAMinute, residentAtTheEnd, seconds,
                100 * (residentAtTheEnd - residentAfterAMinute) / residentAfterAMinute);
  }

  // Collision detection alone: 100 active boxes over the screen, moving a little.
  World bare(loop.images());
  bare.start({1280, 720});
  std::vector<Component*> bodies;
  for (int i = 0; i < 100; ++i) {
    auto body = std::make_unique<Component>();
    body->position = {u(random) * 1280, u(random) * 720};
    body->add(std::make_unique<ShapeHitbox>(HitboxShape::rectangle, Size{48, 48}, CollisionType::active));
    bodies.push_back(&bare.add(std::move(body)));
  }
  std::vector<double> sweep;
  for (int i = 0; i < 5000; ++i) {
    for (Component* body : bodies) body->position = body->position + Point{float(i % 3) - 1, float(i % 5) - 2};
    auto t0 = std::chrono::steady_clock::now();
    bare.collisions().run();
    sweep.push_back(since(t0) * 1000);
  }
  Figures c = summarise(sweep);
  std::printf("collisions, 100 hitboxes: median %.1f us, worst %.1f us\n", c.median, c.worst);
  return 0;
}
