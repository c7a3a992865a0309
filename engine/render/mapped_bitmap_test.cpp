/*
 * Checks that a picture kept decoded is drawn from its mapped file, and that other files still
 * load through the ordinary reader. The fixture writes BMP files built byte by byte into a
 * temporary data folder and loads them through Images. The two routes are told apart by
 * SDL_PREALLOC, the flag SDL puts on a surface whose pixels it was handed instead of allocating.
 * The last test asks which libraries the process has loaded, so its result depends on no picture
 * having been decoded there before.
 */
#include "mapped_bitmap.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/images.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// 3 x 2 pixels, ARGB, the top row first; see-through and half see-through ones too.
const std::vector<std::uint32_t> kPixels{0xFFFF0000, 0xFF00FF00, 0x800000FF, 0x00000000, 0xFF123456, 0xFFFFFFFF};

// Lowest byte first whatever the machine's own order, as BMP fields are stored: 108 becomes 6C 00
// 00 00.
void put32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out += char((v >> shift) & 0xFF);
}

// A BMP as the build writes a picture it keeps decoded, `rows` rows of kPixels claimed and
// only `rowsWritten` of them written.
std::string decodedBmp(int rows = 2, int rowsWritten = 2, std::uint32_t offset = 128) {
  std::string info;
  // A negative height is how a BMP says its rows run top to bottom: 2 rows are stored as
  // 0xFFFFFFFE.
  for (std::uint32_t v : {108u, 3u, std::uint32_t(-rows)}) put32(info, v);
  // Two 16-bit fields written as one number: the low half comes first in the file, giving the
  // bytes 01 00 20 00.
  put32(info, 1u | 32u << 16);  // one plane, 32 bits
  for (std::uint32_t v : {3u, std::uint32_t(3 * rows * 4), 2835u, 2835u, 0u, 0u}) put32(info, v);
  for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) put32(info, mask);
  info.resize(108, '\0');
  std::string bmp = "BM";
  // Sizes follow the claimed rows, not the written ones. With 2000 claimed and 1 written, the
  // header promises 128 + 24000 bytes while the file holds 128 + 12.
  put32(bmp, offset + 3 * rows * 4);
  put32(bmp, 0);
  put32(bmp, offset);
  bmp += info;
  // Fills the gap between the headers, 14 + 108 = 122 bytes, and the pixels. An offset below 122
  // would cut the header short instead.
  bmp.resize(offset, '\0');
  for (int i = 0; i < 3 * rowsWritten; ++i) put32(bmp, kPixels[std::size_t(i) % kPixels.size()]);
  return bmp;
}

std::vector<std::uint32_t> pixelsOf(const SDL_Surface* s) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond four bytes a
    // pixel.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

struct DecodedPictureTest : ::testing::Test {
  // Process id and test name together keep tests that run side by side out of each other's
  // folders.
  fs::path data = fs::temp_directory_path() / ("orvanta_mapped_" + std::to_string(getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // The order of these members matters: images is built from the window's device and from assets,
  // and as members are destroyed in reverse, it goes before either of them.
  std::unique_ptr<Window> window = Window::open({.width = 16, .height = 16, .headless = true}).value();
  Assets assets{data};
  Images images{window->device(), assets};

  DecodedPictureTest() { fs::create_directories(data / "assets/images"); }
  ~DecodedPictureTest() override { fs::remove_all(data); }

  fs::path write(const std::string& name, const std::string& bytes) {
    fs::path file = data / "assets/images" / name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
};

TEST_F(DecodedPictureTest, IsMappedWithThePixelsAnyBmpReaderSees) {
  const fs::path file = write("decoded.bmp", decodedBmp());
  auto image = images.load("assets/images/decoded.bmp");
  ASSERT_TRUE(image) << image.error();
  ASSERT_EQ(image.value()->width(), 3);
  ASSERT_EQ(image.value()->height(), 2);
  EXPECT_EQ(pixelsOf(image.value()->pixels()), kPixels);
  EXPECT_FALSE(image.value()->opaque());
  EXPECT_NE(image.value()->texture(), nullptr);

  SDL_Surface* read = SDL_LoadBMP(file.string().c_str());
  ASSERT_NE(read, nullptr) << SDL_GetError();
  // The reader picks a pixel format of its own, so the 32-bit values can be compared only after
  // conversion.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(pixelsOf(argb), kPixels) << "SDL reads the file as the same picture, top row first";
  SDL_FreeSurface(argb);
  SDL_FreeSurface(read);

#ifndef _WIN32
  ASSERT_TRUE(image.value()->pixels()->flags & SDL_PREALLOC) << "mapped, not read";
  // A pixel changed in memory is the picture's own: the file stays as the build wrote it.
  static_cast<std::uint32_t*>(image.value()->pixels()->pixels)[0] = 0;
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), decodedBmp());
#endif
}

TEST_F(DecodedPictureTest, AnyOtherFileIsReadAsUsualAndAShortOneIsNeverReadPastItsEnd) {
  // SDL's own BMP: rows bottom to top, so not drawn from where it lies.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  // One copy does for both rows because 3 pixels of 4 bytes make a pitch of 12, with no padding
  // between them.
  std::copy(kPixels.begin(), kPixels.end(), static_cast<std::uint32_t*>(surface->pixels));
  ASSERT_EQ(SDL_SaveBMP(surface, (data / "assets/images/saved.bmp").string().c_str()), 0);
  SDL_FreeSurface(surface);
  // 126 is no multiple of four, which rules out mapping, yet it lies past the 122 bytes of
  // headers, so the file is still a valid picture for the decoder.
  write("unaligned.bmp", decodedBmp(2, 2, 126));
  write("short.bmp", decodedBmp(2000, 1));

  for (const char* name : {"saved.bmp", "unaligned.bmp"}) {
    auto image = images.load(std::string("assets/images/") + name);
    ASSERT_TRUE(image) << name << ": " << image.error();
    EXPECT_FALSE(image.value()->pixels()->flags & SDL_PREALLOC) << name;
    EXPECT_EQ(pixelsOf(image.value()->pixels()), kPixels) << name;
  }
  auto shortOne = images.load("assets/images/short.bmp");
  // Whether the reader refuses the cut-off file or makes something of it is left open; what must
  // not come back is a mapped surface.
  EXPECT_TRUE(!shortOne || !(shortOne.value()->pixels()->flags & SDL_PREALLOC));
  EXPECT_FALSE(mapBitmap(data / "assets/images/missing.bmp"));
}

#ifndef _WIN32
// Whether a library is loaded in this process; each test runs in a process of its own.
bool loaded(const char* library) {
  // RTLD_NOLOAD gives a handle only when the library is already in the process, so asking does not
  // load it. The handle counts as a reference, which dlclose gives back.
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}
#endif

TEST_F(DecodedPictureTest, ThePictureDecoderIsLoadedForTheFirstPictureNotKeptDecoded) {
#ifdef _WIN32
  GTEST_SKIP() << "on Windows every picture goes through the decoder";
#else
  write("decoded.bmp", decodedBmp());
  write("unaligned.bmp", decodedBmp(2, 2, 126));
  // The mapped picture has to come first: once the second load brings the decoder in, the checks
  // for its absence could no longer tell anything.
  ASSERT_TRUE(images.load("assets/images/decoded.bmp"));
  EXPECT_FALSE(loaded(ORVANTA_IMAGE_DECODER_LIBRARY)) << "loaded for a picture kept decoded";
  EXPECT_FALSE(loaded("libSDL2_image-2.0.so.0"));
  auto read = images.load("assets/images/unaligned.bmp");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(pixelsOf(read.value()->pixels()), kPixels);
  EXPECT_TRUE(loaded(ORVANTA_IMAGE_DECODER_LIBRARY));
  EXPECT_TRUE(loaded("libSDL2_image-2.0.so.0"));
#endif
}

}  // namespace
}  // namespace engine
