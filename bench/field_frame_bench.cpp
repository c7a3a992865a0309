// A field frame in the worst case the game reaches — tough days: 41 zombies, the ghosts
// of five seconds, two swarms, an explosion, all 40 trash items on screen and the terrain
// under a walking player — at 1280 x 720: world update and drawing per frame, median and
// worst, side by side with the same draw list issued naively straight to SDL (every tile
// scaled and turned each frame). Then collision detection alone with 100 hitboxes.
//
// Threats and pickups are stand-ins of the right pictures, sizes and hitboxes.
//   build/release/bench/bench_field_frame          headless software renderer
//   xvfb-run -a build/release/bench/bench_field_frame --gl   GL renderer in a window
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/loop.h"
#include "engine/world/hitbox.h"
#include "engine/world/sprite.h"
#include "field/field_music.h"
#include "field/orvanta_game.h"
#include "field/sizes.h"
#include "field/tile_generation_component.h"

namespace {

using namespace engine;
using namespace engine::world;
using orvanta::Vec2;

struct Silence final : orvanta::FieldMusic {
  void playMusic(const std::string&, double) override {}
  void stopMusic() override {}
};

// What one stand-in draws: a sheet cell (or the whole picture) at a size, maybe turned.
struct Look {
  const char* asset;
  float cell;  // 0: the whole picture
  int row;
  int frames;
  float size;
  float hitbox;
  bool circle;
};

class StandIn final : public AnimatedSpriteComponent {
 public:
  StandIn(Look look, Point at, Point velocity) : look_(look), velocity_(velocity) {
    position = at;
    size = {look.size, look.size};
    anchor = Anchor::center();
  }
  void onLoad() override {
    auto image = world()->images().load(std::string("assets/images/") + look_.asset, Smoothing::nearest);
    if (look_.cell > 0) {
      setSheet(std::make_shared<SpriteSheet>(image.value(), Size{look_.cell, look_.cell}));
      setAnimation({look_.row, look_.frames, 0.1, true});
    } else {
      setImage(image.value());
    }
    auto box = std::make_unique<ShapeHitbox>(look_.circle ? HitboxShape::circle : HitboxShape::rectangle,
                                             Size{look_.hitbox, look_.hitbox}, CollisionType::active);
    box->position = {(look_.size - look_.hitbox) / 2, (look_.size - look_.hitbox) / 2};
    add(std::move(box));
  }
  void update(double dt) override {
    AnimatedSpriteComponent::update(dt);
    // Drift, kept within the screen around the camera like threats closing in.
    Point c = world()->camera().centre();
    position = position + velocity_ * float(dt);
    if (std::abs(position.x - c.x) > 600) velocity_.x = position.x < c.x ? std::abs(velocity_.x) : -std::abs(velocity_.x);
    if (std::abs(position.y - c.y) > 330) velocity_.y = position.y < c.y ? std::abs(velocity_.y) : -std::abs(velocity_.y);
    priority = int(position.y);
    flipX = velocity_.x > 0;
  }
  int hits = 0;
  void onCollision(Component&) override { ++hits; }

  Look look_;
  Point velocity_;
};

struct Figures {
  double first, median, worst;  // worst: after the first frame, which loads and bakes
};

Figures summarise(std::vector<double> ms) {
  double first = ms.front();
  ms.erase(ms.begin());
  std::sort(ms.begin(), ms.end());
  return {first, ms[ms.size() / 2], ms.back()};
}

double since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
  bool gl = argc > 1 && std::strcmp(argv[1], "--gl") == 0;
  if (gl) {
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    setenv("SDL_RENDER_VSYNC", "0", 1);
  }
  RealClock clock;
  Loop loop(Window::open({.width = 1280, .height = 720, .headless = !gl}), Assets::fromProgram(), clock);
  SDL_Renderer* renderer = loop.window().renderer();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("renderer: %s\n", info.name);

  orvanta::Vectors::instance.setRatio({1280, 720});
  const auto& v = orvanta::cVectors();
  auto s = [](Vec2 x) { return float(x.x); };
  const Look zombie{"zombie.png", 32, 1, 8, s(v.v196()), s(v.v128()), false};
  const Look ghost{"ghost.png", 0, 0, 1, s(v.v128()), s(v.v96()), false};
  const Look mosquito{"mosquito.png", 64, 0, 7, s(v.v64()), s(v.v64()), false};
  const Look explosion{"explosion.png", 64, 0, 12, s(v.v256()), s(v.v256()) * 0.6f, true};
  const Look trash[] = {{"wood.png", 32, 0, 1, s(v.v64()), s(v.v64()), false},
                        {"bag.png", 32, 0, 1, s(v.v96()), s(v.v96()), false},
                        {"bottle.png", 32, 0, 1, s(v.v64()), s(v.v64()), false},
                        {"can.png", 32, 0, 1, s(v.v48()), s(v.v48()), false}};

  orvanta::GameState dayStart;
  dayStart.position = {1575, 1575};
  orvanta::GameMachine machine(dayStart);
  Silence silence;
  orvanta::OrvantaGame game(loop.images(), machine, silence);
  game.start({1280, 720});

  std::mt19937 random(11);
  std::uniform_real_distribution<float> u(0, 1);
  std::vector<Look> cast;
  for (int i = 0; i < 41; ++i) cast.push_back(zombie);
  for (int i = 0; i < 10; ++i) cast.push_back(ghost);
  for (int i = 0; i < 6; ++i) cast.push_back(mosquito);
  cast.push_back(explosion);
  for (int i = 0; i < 40; ++i) cast.push_back(trash[i % 4]);
  struct Placed {
    Look look;
    Point at;
  };
  std::vector<Placed> placed;
  for (const Look& look : cast) {
    Point at{1575 + (u(random) - 0.5f) * 1200, 1575 + (u(random) - 0.5f) * 660};
    placed.push_back({look, at});
    game.provider()->add(std::make_unique<StandIn>(look, at, Point{(u(random) - 0.5f) * 200, (u(random) - 0.5f) * 200}));
  }

  // The player walks a square, so the camera and the terrain move every frame.
  const Vec2 walk[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  const int frames = 600;
  Canvas& canvas = loop.canvas();
  std::vector<double> ours;
  for (int i = 0; i < frames; ++i) {
    if (i % 60 == 0) machine.add(orvanta::GameEvent::move(walk[(i / 60) % 4]));
    auto t = std::chrono::steady_clock::now();
    game.tick(1.0 / 60);
    canvas.begin(1, colors::black);
    game.renderFrame(canvas);
    loop.window().present();
    ours.push_back(since(t));
  }

  // The same scene drawn the naive way: straight to SDL, every tile's two layers scaled
  // and turned anew, every sprite scaled from its sheet.
  orvanta::TileGenerationComponent* terrain = nullptr;
  for (const auto& c : game.provider()->children()) {
    if (auto* t = dynamic_cast<orvanta::TileGenerationComponent*>(c.get())) terrain = t;
  }
  auto texture = [&](const char* name) {
    auto path = loop.assets().find(std::string("assets/images/") + name);
    return IMG_LoadTexture(renderer, path.value().string().c_str());
  };
  SDL_Texture* tileSheet = texture("tile.png");
  SDL_Texture* player = texture("main_ch.png");
  std::vector<SDL_Texture*> looks;
  for (const Placed& p : placed) looks.push_back(texture(p.look.asset));
  std::vector<double> naive;
  const float t = 90;
  for (int i = 0; i < frames; ++i) {
    auto start = std::chrono::steady_clock::now();
    Point cam = game.camera().centre();
    cam.x += float(i % 90);  // as the camera walks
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
    for (std::size_t k = 0; k < placed.size(); ++k) {
      const Look& look = placed[k].look;
      int cell = look.cell > 0 ? int(look.cell) : 128;
      SDL_Rect src{cell * (i % look.frames), cell * look.row, cell, cell};
      SDL_FRect dst{placed[k].at.x - left - look.size / 2, placed[k].at.y - top - look.size / 2, look.size, look.size};
      SDL_RenderCopyExF(renderer, looks[k], &src, &dst, 0, nullptr, k % 2 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_Rect src{96 * (i % 8), 96, 96, 96};
    SDL_FRect dst{640 - 96, 360 - 96, 192, 192};
    SDL_RenderCopyExF(renderer, player, &src, &dst, 0, nullptr, SDL_FLIP_NONE);
    loop.window().present();
    naive.push_back(since(start));
  }

  Figures a = summarise(ours), b = summarise(naive);
  std::printf("field frame, %s, %d frames, %zu hitboxes\n", info.name, frames, game.collisions().size());
  std::printf("  world (update + draw): median %.2f ms, worst %.2f ms, first %.2f ms\n", a.median, a.worst, a.first);
  std::printf("  naive list to SDL:     median %.2f ms, worst %.2f ms, first %.2f ms\n", b.median, b.worst, b.first);
  std::printf("  ratio (world / naive, median): %.2f\n", a.median / b.median);

  // Collision detection alone: 100 active boxes over the screen, moving a little.
  World bare(loop.images());
  bare.start({1280, 720});
  std::vector<StandIn*> bodies;
  for (int i = 0; i < 100; ++i) {
    bodies.push_back(&bare.add(std::make_unique<StandIn>(trash[i % 4], Point{u(random) * 1280, u(random) * 720},
                                                         Point{(u(random) - 0.5f) * 200, (u(random) - 0.5f) * 200})));
  }
  std::vector<double> sweep;
  for (int i = 0; i < 5000; ++i) {
    for (StandIn* b2 : bodies) b2->position = b2->position + Point{float(i % 3) - 1, float(i % 5) - 2};
    auto t0 = std::chrono::steady_clock::now();
    bare.collisions().run();
    sweep.push_back(since(t0) * 1000);
  }
  Figures c = summarise(sweep);
  std::printf("collisions, 100 hitboxes: median %.1f us, worst %.1f us\n", c.median, c.worst);
  return 0;
}
