/*
 * Checks crc32 against fixed expected values and against zlib's own function, with lengths that
 * reach both the eight-byte loop and the single-byte tail.
 */
#include "crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string_view>
#include <vector>

namespace orvanta {
namespace {

std::uint32_t crcOf(std::string_view s) { return crc32(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size())); }

TEST(Crc32, KnownValues) {
  EXPECT_EQ(crcOf("123456789"), 0xCBF43926U);
  EXPECT_EQ(crcOf(""), 0U);
  EXPECT_EQ(crcOf("a"), 0xE8B7BE43U);
}

TEST(Crc32, AgreesWithZlibOnRandomBuffers) {
  std::mt19937 random(7);
  // 1 and 3 run only the tail loop, 255 is 31 eight-byte steps plus 7 tail bytes, and 4096 leaves
  // no tail.
  for (std::size_t size : {1U, 3U, 255U, 4096U, 65537U}) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    EXPECT_EQ(crc32(bytes), ::crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()))) << size << " bytes";
  }
}

}  // namespace
}  // namespace orvanta
