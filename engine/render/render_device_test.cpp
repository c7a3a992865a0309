/*
 * Checks that a device reaches the DeviceTexture handles made on it wherever they have been moved,
 * and empties them when their textures go. That happens through a reported loss, a budget for kept
 * copies that runs over, or the end of the window. Steps inside a test build on one another.
 */
#include "engine/render/render_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/platform/window.h"

namespace engine {
namespace {

struct RenderDeviceTest : ::testing::Test {
  std::unique_ptr<Window> window = Window::open({.width = 16, .height = 16, .headless = true}).value();
  // Refers into the window, so it is declared after it and must not be used once the window is
  // reset.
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

TEST_F(RenderDeviceTest, KeptCopiesAreCountedWhereverTheyAreMovedToUntilTheyAreLost) {
  // The third copy would bring the total to 192 bytes against 128, so one has to go.
  device.setCopyBudget(2 * 64);  // two 4 x 4 copies
  std::vector<DeviceTexture> copies;
  for (int i = 0; i < 3; ++i) {
    copies.push_back(make(SDL_TEXTUREACCESS_STATIC));  // the vector moves the others as it grows
    device.keepCopy(copies.back(), 64);
  }
  EXPECT_EQ(device.copyBytes(), 2u * 64);
  EXPECT_FALSE(copies[0]) << "the least recent goes";
  EXPECT_TRUE(copies[1] && copies[2]);
  // Makes copies[2] the least recently used; without this call the fourth copy would push out
  // copies[1].
  device.usedCopy(copies[1]);
  DeviceTexture fourth = make(SDL_TEXTUREACCESS_STATIC);
  device.keepCopy(fourth, 64);
  EXPECT_TRUE(copies[1] && fourth);
  EXPECT_FALSE(copies[2]);

  device.lose(RenderDevice::Loss::everything);
  EXPECT_EQ(device.copyBytes(), 0u);
}

TEST_F(RenderDeviceTest, TexturesOutlivingTheirWindowAreLetGoBeforeItsRenderer) {
  DeviceTexture image = make(SDL_TEXTUREACCESS_STATIC);
  ASSERT_TRUE(image);
  // Destroying an SDL renderer frees its textures, so a handle still holding one would free it a
  // second time when the test ends.
  window.reset();  // takes the renderer, and every texture of it
  EXPECT_FALSE(image);
}

}  // namespace
}  // namespace engine
