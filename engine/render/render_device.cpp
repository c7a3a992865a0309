/*
 * Tracks the live textures of a renderer, so that a device loss or the end of the device empties
 * their handles wherever they have been moved. Some textures are also kept as copies under a byte
 * budget, most recently used first, and the oldest are destroyed when it is exceeded. A handle
 * leaves both records through forget(), which keeps the byte count right.
 */
#include "engine/render/render_device.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace engine {

RenderDevice::~RenderDevice() {
  // Handles are only emptied here; calling reset() would erase from the set being walked.
  for (DeviceTexture* t : textures_) t->device_ = nullptr, t->texture_ = nullptr;
}

bool RenderDevice::software() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void RenderDevice::lose(Loss what) {
  ++losses_;
  // Collected first, because reset() removes the texture from textures_ and would upset the loop.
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

void RenderDevice::keepCopy(DeviceTexture& copy, std::size_t bytes) {
  if (!copy || copy.device_ != this) return;
  // Keeping the same copy again replaces its entry, so its bytes are not counted twice.
  forgetCopy(&copy);
  copies_.push_front({&copy, bytes});
  copyOf_[&copy] = copies_.begin();
  copyBytes_ += bytes;
  letGoOfCopiesBeyond(copyBudget_, &copy);
}

void RenderDevice::usedCopy(const DeviceTexture& copy) {
  auto it = copyOf_.find(&copy);
  // Splicing moves the list node itself, so the iterators stored in copyOf_ stay valid.
  if (it != copyOf_.end()) copies_.splice(copies_.begin(), copies_, it->second);
}

void RenderDevice::setCopyBudget(std::size_t bytes) {
  copyBudget_ = bytes;
  letGoOfCopiesBeyond(copyBudget_, nullptr);
}

void RenderDevice::letGoOfCopiesBeyond(std::size_t bytes, const DeviceTexture* spared) {
  // The spared copy was just put in front, so it reaches the back only when it is alone; it then
  // stays even if it exceeds the budget.
  while (copyBytes_ > bytes && !copies_.empty() && copies_.back().texture != spared) {
    copies_.back().texture->reset();  // leaves the budget through forgetCopy
  }
}

void RenderDevice::forgetCopy(const DeviceTexture* copy) {
  auto it = copyOf_.find(copy);
  if (it == copyOf_.end()) return;
  copyBytes_ -= it->second->bytes;
  copies_.erase(it->second);
  copyOf_.erase(it);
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
    // A kept copy stays one, in its place among the copies, wherever it is moved to.
    if (device_) {
      // Done before other.forget(), which would otherwise drop the entry and its bytes.
      if (auto copy = device_->copyOf_.find(&other); copy != device_->copyOf_.end()) {
        auto place = copy->second;
        device_->copyOf_.erase(copy);
        place->texture = this;
        device_->copyOf_.emplace(this, place);
      }
    }
    // Not reset(): the SDL texture now belongs to this handle and must survive.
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
  if (device_) {
    device_->textures_.erase(this);
    device_->forgetCopy(this);
  }
  device_ = nullptr;
  texture_ = nullptr;
}

}  // namespace engine
