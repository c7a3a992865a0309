#include "engine/render/render_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/platform/window.h"

namespace engine {
namespace {

struct RenderDeviceTest : ::testing::Test {
  std::unique_ptr<Window> window = Window::open({.width = 16, .height = 16, .headless = true});
  RenderDevice& device = window->device();

  DeviceTexture make(int access) {
    return DeviceTexture(device, SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_ARGB8888, access, 4, 4));
  }
};

TEST_F(RenderDeviceTest, ALossEmptiesWhatItTakesWhereverTheTextureWasMovedTo) {
  DeviceTexture drawnInto = make(SDL_TEXTUREACCESS_TARGET);
  DeviceTexture image = make(SDL_TEXTUREACCESS_STATIC);
  std::vector<DeviceTexture> moved;
  moved.push_back(make(SDL_TEXTUREACCESS_STATIC));
  moved.push_back(make(SDL_TEXTUREACCESS_TARGET));  // the vector moves the first as it grows
  DeviceTexture assigned;
  assigned = make(SDL_TEXTUREACCESS_STATIC);
  ASSERT_TRUE(drawnInto && image && moved[0] && moved[1] && assigned);

  device.lose(RenderDevice::Loss::targets);
  EXPECT_FALSE(drawnInto);
  EXPECT_FALSE(moved[1]);
  EXPECT_TRUE(image && moved[0] && assigned) << "Direct3D 9 keeps what it can upload again";

  device.lose(RenderDevice::Loss::everything);
  EXPECT_FALSE(image || moved[0] || assigned);
  EXPECT_EQ(device.losses(), 2u);
}

TEST_F(RenderDeviceTest, TexturesOutlivingTheirWindowAreLetGoBeforeItsRenderer) {
  DeviceTexture image = make(SDL_TEXTUREACCESS_STATIC);
  ASSERT_TRUE(image);
  window.reset();  // takes the renderer, and every texture of it
  EXPECT_FALSE(image);
}

}  // namespace
}  // namespace engine
