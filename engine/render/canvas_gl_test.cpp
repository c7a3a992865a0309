// The canvas on the GL renderer of a real window (run on a virtual display): what the CPU's
// renderer of the other tests never takes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/canvas.h"
#include "engine/runtime/loop.h"

namespace engine {
namespace {

class CanvasOnGl : public ::testing::Test {
 protected:
  void SetUp() override {
    loop = std::make_unique<Loop>(Window::open({.width = 240, .height = 100}), Assets::fromProgram(), clock);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(loop->window().renderer(), &info);
    ASSERT_EQ(info.flags & SDL_RENDERER_SOFTWARE, 0u) << "drawing with " << info.name << ", not the GPU";
    canvas().begin(1, colors::black);
  }
  Canvas& canvas() { return loop->canvas(); }

  FakeClock clock;
  std::unique_ptr<Loop> loop;
};

TEST_F(CanvasOnGl, TheGameAsksForNoDepthOrStencilBuffer) {
  // It draws in painter's order; a depth buffer would only slow a CPU-bound driver down.
  int depth = -1, stencil = -1;
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(stencil, 0);
}

}  // namespace
}  // namespace engine
