// The renderer the game draws with, and every texture the game keeps on it.
//
// A graphics device can take textures away while the game runs. Direct3D 9 loses what was
// painted into off-screen pictures when its device is reset (after a lost device, and on
// every resize of the window): SDL says SDL_RENDER_TARGETS_RESET. Direct3D 11 loses every
// texture when its device is removed (a driver update or crash) and made again: SDL says
// SDL_RENDER_DEVICE_RESET. And a renderer that keeps failing is replaced by the CPU's,
// which takes every texture of the old one with it.
//
// So each texture is held through a DeviceTexture registered here, and lose() lets go of
// them all at once. A holder then finds its texture empty and makes it again from what it
// keeps on the CPU's side (an image's pixels, a line of text), or paints it again (a
// layer), the next time it draws.
//
// Some textures are kept only to save time: an image's scaled and turned copies. Over a
// long day of sprites at many sizes and angles they would grow with every image drawn, so
// they share one budget of bytes, whichever image they belong to; past it, the copy used
// least recently is destroyed and its holder found empty, as after a loss.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class DeviceTexture;

class RenderDevice {
 public:
  explicit RenderDevice(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}
  ~RenderDevice();  // the textures still held are emptied, not destroyed: the renderer owns them
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // Whether the CPU draws: images are then scaled once and copied, not scaled every frame.
  bool software() const;

  enum class Loss {
    targets,     // what was painted into off-screen pictures
    everything,  // every texture
  };
  // Destroys the textures lost and empties their holders.
  void lose(Loss what);
  // Draws with `renderer` from now on. Every texture must have been lost first: the old
  // renderer is destroyed by the caller, and its textures with it.
  void replaceRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
  // How many times textures were lost: a holder that keeps pictures beside their textures
  // (the scaled copies of an image) drops them when this has moved on.
  std::uint64_t losses() const { return losses_; }
  // How many textures the renderer could not make since last asked. One too large for it
  // fails alone; a renderer that lost its device fails them all (the window checks which).
  int takeFailures() { return std::exchange(failures_, 0); }

  // Counts `copy`, `bytes` large, against the copies' budget as the one used most
  // recently, and lets go of the least recent others until the copies fit (a copy larger
  // than the whole budget stays alone). A copy leaves the budget when its texture does.
  void keepCopy(DeviceTexture& copy, std::size_t bytes);
  // Marks a kept copy as the one used most recently.
  void usedCopy(const DeviceTexture& copy);
  // The bytes of the copies kept.
  std::size_t copyBytes() const { return copyBytes_; }
  // The most the copies may take together. The budget the device starts with is sized to
  // hold every copy a busy field drew in the last second (explosions and swarms pass
  // through many sizes), full screen too, so that copies in use are not made again.
  void setCopyBudget(std::size_t bytes);

 private:
  friend class DeviceTexture;
  void letGoOfCopiesBeyond(std::size_t bytes, const DeviceTexture* spared);
  void forgetCopy(const DeviceTexture* copy);

  struct Copy {
    DeviceTexture* texture;
    std::size_t bytes;
  };
  SDL_Renderer* renderer_;
  std::unordered_set<DeviceTexture*> textures_;
  std::list<Copy> copies_;  // most recently used first
  std::unordered_map<const DeviceTexture*, std::list<Copy>::iterator> copyOf_;
  std::size_t copyBytes_ = 0;
  std::size_t copyBudget_ = std::size_t(32) << 20;
  std::uint64_t losses_ = 0;
  int failures_ = 0;
};

// One texture on the device, destroyed with its holder; empty when none was made or when
// the device lost it.
class DeviceTexture {
 public:
  DeviceTexture() = default;
  // Takes `texture`, made with device.renderer(); null, as SDL returns it for a texture it
  // could not make, makes an empty one and counts as a failure of the device.
  DeviceTexture(RenderDevice& device, SDL_Texture* texture);
  ~DeviceTexture() { reset(); }
  DeviceTexture(DeviceTexture&& other) noexcept;
  DeviceTexture& operator=(DeviceTexture&& other) noexcept;

  SDL_Texture* get() const { return texture_; }
  explicit operator bool() const { return texture_ != nullptr; }
  void reset();

 private:
  friend class RenderDevice;
  void forget();

  RenderDevice* device_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace engine
