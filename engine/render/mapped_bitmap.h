// A picture stored decoded (a BMP of 32-bit ARGB8888 pixels, rows top to bottom, starting
// at a multiple of four bytes, as tools/assetgen/decoded_bmp.py writes it) is mapped from
// its file instead of being read. Its pixels are then drawn from where they lie in the
// file cache: no decode, no conversion and no fresh memory, which at start-up, with every
// page new, is most of what a large picture costs. Pixels written to are copied first, so
// the file never changes.
//
// Any other file, a BMP of another layout, or one shorter than its header claims, gives
// nothing: the caller reads it the usual way. (On Windows nothing is mapped.)
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

struct SDL_Surface;

namespace engine {

struct MappedBitmap {
  SDL_Surface* surface;          // owned by the caller; its pixels lie in `mapping`
  std::shared_ptr<void> mapping;  // keep until the surface is freed
};

std::optional<MappedBitmap> mapBitmap(const std::filesystem::path& file);

}  // namespace engine
