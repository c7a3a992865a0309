/*
 * Holds pictures as rows of 32-bit ARGB pixels, moves them to and from PNG files and SDL surfaces,
 * and compares them with stored goldens. Loading and screen reading both go through Picture::of,
 * so the two sides of a comparison have the same pixel layout. compareWithGolden either rewrites
 * the golden or reports the share of differing pixels.
 */
#include "engine/testing/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

namespace engine::testing {

Color Picture::at(int x, int y) const {
  // Rows follow each other without gaps: in a picture 10 wide, (3, 2) is index 23. The range check
  // covers the array as a whole, so x must stay below width.
  std::uint32_t p = argb.at(std::size_t(y) * std::size_t(width) + std::size_t(x));
  return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24)};
}

bool Picture::savePng(const std::filesystem::path& path) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  for (int y = 0; y < height; ++y) {
    // Copied row by row because a surface's pitch may be larger than width * 4 bytes, while argb
    // has no padding.
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, argb.data() + std::size_t(y) * std::size_t(width),
                std::size_t(width) * 4);
  }
  bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

std::optional<Picture> Picture::loadPng(const std::filesystem::path& path) {
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  if (!raw) return std::nullopt;
  std::optional<Picture> p = of(raw);
  SDL_FreeSurface(raw);
  return p;
}

std::optional<Picture> Picture::of(SDL_Surface* surface) {
  // Converts into a new surface, whatever the source format. The caller keeps ownership of the one
  // passed in; the copy is freed below.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return std::nullopt;
  Picture p{s->w, s->h, std::vector<std::uint32_t>(std::size_t(s->w) * std::size_t(s->h))};
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(p.argb.data() + std::size_t(y) * std::size_t(s->w), static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                std::size_t(s->w) * 4);
  }
  SDL_FreeSurface(s);
  return p;
}

Comparison compareWithGolden(const Picture& actual, const std::filesystem::path& golden, Tolerance tolerance) {
  // Being set is enough, whatever the value. Nothing is compared in this mode: the result tells
  // whether the file was written.
  if (std::getenv("ORVANTA_UPDATE_GOLDENS")) {
    std::filesystem::create_directories(golden.parent_path());
    bool ok = actual.savePng(golden);
    return {ok, 0, ok ? "golden written: " + golden.filename().string() : "cannot write " + golden.string()};
  }
  auto expected = Picture::loadPng(golden);
  Comparison c;
  if (!expected) {
    c.message = "no golden picture " + golden.string() + " (run with ORVANTA_UPDATE_GOLDENS=1 to make it)";
  } else if (expected->width != actual.width || expected->height != actual.height) {
    c.message = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + " differs from the golden's " +
                std::to_string(expected->width) + "x" + std::to_string(expected->height);
  } else {
    std::size_t off = 0;
    for (std::size_t i = 0; i < actual.argb.size(); ++i) {
      std::uint32_t a = actual.argb[i], b = expected->argb[i];
      for (int shift = 0; shift < 32; shift += 8) {
        int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        // One channel beyond the tolerance makes the pixel count, and the break keeps it from
        // counting twice. With a tolerance of 2, a difference of 2 still passes.
        if (d > tolerance.channel) {
          ++off;
          break;
        }
      }
    }
    // The max avoids dividing by zero for an empty picture.
    c.differing = double(off) / double(std::max<std::size_t>(1, actual.argb.size()));
    c.matches = c.differing <= tolerance.fraction;
    c.message = std::to_string(off) + " pixels differ (" + std::to_string(c.differing * 100) + " %)";
  }
  if (!c.matches) {
    auto side = golden;
    // Replaces the old extension, so menu.png gives menu.actual.png beside the golden. This also
    // happens when the golden is absent or has another size.
    side.replace_extension(".actual.png");
    actual.savePng(side);
    c.message += "; actual picture saved as " + side.string();
  }
  return c;
}

}  // namespace engine::testing
