/*
 * Maps a BMP file into memory and wraps an SDL surface around the pixels where they lie. The file
 * is measured and mapped, its header is checked against the mapped size, and the surface is made
 * only from a layout that passed. The mapping is held by a shared pointer that unmaps it, so a
 * rejected file is released on return.
 */
#include "mapped_bitmap.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {

#ifdef _WIN32

std::optional<MappedBitmap> mapBitmap(const std::filesystem::path&) { return std::nullopt; }

#else

namespace {

// Built byte by byte, so neither host byte order nor alignment matters.
std::uint32_t le32(const unsigned char* at) {
  return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}
std::uint16_t le16(const unsigned char* at) { return std::uint16_t(at[0] | at[1] << 8); }

// Where the pixels of a decoded BMP of `size` bytes start, and its width and height;
// nothing when the bytes are not such a BMP.
struct Layout {
  std::size_t offset;
  int width, height;
};
std::optional<Layout> decodedLayout(const unsigned char* bmp, std::size_t size) {
  // The last header field read ends at byte 70, so the size check below covers every read.
  constexpr std::size_t kFileHeader = 14, kMasksEnd = kFileHeader + 56;  // up to the alpha mask
  constexpr std::uint32_t kBitfields = 3, kMostSide = 1 << 15;
  if (size < kMasksEnd || std::memcmp(bmp, "BM", 2) != 0) return std::nullopt;
  const unsigned char* info = bmp + kFileHeader;
  const std::uint32_t offset = le32(bmp + 10), infoSize = le32(info);
  const auto width = std::int32_t(le32(info + 4)), height = std::int32_t(le32(info + 8));
  const bool argb = le32(info + 40) == 0x00FF0000u && le32(info + 44) == 0x0000FF00u && le32(info + 48) == 0x000000FFu &&
                    le32(info + 52) == 0xFF000000u;
  // A negative height means top row first: two rows are stored as -2. It is negated in 64 bits
  // because the lowest 32-bit value has no positive counterpart.
  if (infoSize < 56 || le16(info + 12) != 1 || le16(info + 14) != 32 || le32(info + 16) != kBitfields || !argb ||
      offset % 4 != 0 || offset < kFileHeader + infoSize || width <= 0 || height >= 0 ||
      std::uint32_t(width) > kMostSide || std::uint32_t(-std::int64_t(height)) > kMostSide) {
    return std::nullopt;
  }
  const std::size_t rows = std::size_t(-std::int64_t(height));
  // Divides rather than multiplies, so nothing overflows. For 3 x 2 at offset 128, 152 bytes give
  // 24 / 4 / 3 = 2 rows; 151 give 1 and are refused.
  if (size < offset || (size - offset) / 4 / std::size_t(width) < rows) return std::nullopt;
  return Layout{offset, width, int(rows)};
}

}  // namespace

std::optional<MappedBitmap> mapBitmap(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat about {};
  void* at = MAP_FAILED;
  if (::fstat(fd, &about) == 0 && about.st_size > 0) {
    at = ::mmap(nullptr, std::size_t(about.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  }
  ::close(fd);
  if (at == MAP_FAILED) return std::nullopt;
  const auto size = std::size_t(about.st_size);
  std::shared_ptr<void> mapping(at, [size](void* p) { ::munmap(p, size); });
  const auto layout = decodedLayout(static_cast<const unsigned char*>(at), size);
  if (!layout) return std::nullopt;
  // SDL neither copies nor frees pixels handed to it this way.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<unsigned char*>(at) + layout->offset,
                                                            layout->width, layout->height, 32, layout->width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return std::nullopt;
  return MappedBitmap{surface, std::move(mapping)};
}

#endif

}  // namespace engine
