/*
 * Checks the choice of renderer at three depths: the plan alone from two strings, the read-back
 * check on a headless window's software renderer, and a whole window opening judged by its console
 * line.
 */
#include "renderer_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/window.h"

namespace engine {
namespace {

TEST(RendererChoice, ThePlayerWinsThenTheHostThenTheGpu) {
  struct Case {
    const char* forced;
    const char* hostAdvice;
    bool gpuFirst;
    std::string why;
  };
  // An empty value counts as unset, so the host's advice still decides; an unknown one is passed
  // over too, but quoted in the reason.
  const Case cases[] = {
      {nullptr, nullptr, true, "the default"},
      {nullptr, "wine", false, "wine"},
      {"software", nullptr, false, "ORVANTA_RENDERER=software"},
      {"gpu", "wine", true, "ORVANTA_RENDERER=gpu"},
      {"", "wine", false, "wine"},
      {"GPU!", nullptr, true, "the default (ORVANTA_RENDERER=GPU! is neither gpu nor software)"},
  };
  for (const Case& c : cases) {
    const RendererPlan plan = planRenderer(c.forced, c.hostAdvice);
    EXPECT_EQ(plan.gpuFirst, c.gpuFirst) << (c.forced ? c.forced : "unset");
    EXPECT_EQ(plan.why, c.why);
  }
}

TEST(RendererChoice, ARendererThatDrawsReadsItsColourBack) {
  auto window = Window::open({.headless = true}).value();
  EXPECT_EQ(drawsNothing(window->renderer()), std::nullopt);
}

// The display driver of the tests has no GPU at all: the window says so and draws with the
// CPU rather than not at all.
TEST(RendererChoice, AWindowWhoseGpuRendererCannotBeMadeDrawsWithTheCpuAndSaysWhy) {
  // When SDL is not up yet, this starts it on the dummy driver, which the second window, not
  // headless itself, then gets too.
  auto headless = Window::open({.headless = true}).value();
  unsetenv(kRendererVariable);
  ::testing::internal::CaptureStdout();
  auto window = Window::open({.width = 64, .height = 48}).value();
  const std::string said = ::testing::internal::GetCapturedStdout();
  ASSERT_NE(window->renderer(), nullptr);
  EXPECT_FALSE(window->vsync());
  // Only the start is compared, as SDL's own error text follows.
  EXPECT_EQ(said.rfind("orvanta: drawing with the CPU (software): the GPU renderer cannot be made: ", 0), 0u) << said;
}

}  // namespace
}  // namespace engine
