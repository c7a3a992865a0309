#include "engine/render/render_device.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace engine {

RenderDevice::~RenderDevice() {
  for (DeviceTexture* t : textures_) t->device_ = nullptr, t->texture_ = nullptr;
}

bool RenderDevice::software() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void RenderDevice::lose(Loss what) {
  ++losses_;
  std::vector<DeviceTexture*> lost;
  for (DeviceTexture* t : textures_) {
    int access = 0;
    if (what == Loss::everything ||
        (SDL_QueryTexture(t->texture_, nullptr, &access, nullptr, nullptr) == 0 && access == SDL_TEXTUREACCESS_TARGET)) {
      lost.push_back(t);
    }
  }
  for (DeviceTexture* t : lost) t->reset();
}

DeviceTexture::DeviceTexture(RenderDevice& device, SDL_Texture* texture) : texture_(texture) {
  if (!texture_) {
    ++device.failures_;
    return;
  }
  device_ = &device;
  device.textures_.insert(this);
}

DeviceTexture::DeviceTexture(DeviceTexture&& other) noexcept { *this = std::move(other); }

DeviceTexture& DeviceTexture::operator=(DeviceTexture&& other) noexcept {
  if (this == &other) return *this;
  reset();
  if (other.texture_) {
    device_ = other.device_;
    texture_ = other.texture_;
    other.forget();
    if (device_) device_->textures_.insert(this);
  }
  return *this;
}

void DeviceTexture::reset() {
  if (texture_) SDL_DestroyTexture(texture_);
  forget();
}

void DeviceTexture::forget() {
  if (device_) device_->textures_.erase(this);
  device_ = nullptr;
  texture_ = nullptr;
}

}  // namespace engine
