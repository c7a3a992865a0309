// Little-endian byte writing and bounds-checked reading for the save file format.
// ByteWriter grows its buffer in powers of two from 4096 bytes, so a save allocates once or
// twice; ByteReader never reads past its window and reports an overrun as a StoreError.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store_error.h"

namespace orvanta {

class ByteWriter {
 public:
  ByteWriter() { bytes_.reserve(4096); }

  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u32(std::uint32_t v) {
    const std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    raw(b);
  }
  void f64(double v) {
    // What std::bit_cast does; the browser build's C++ library has none.
    const auto bits = __builtin_bit_cast(std::uint64_t, v);
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = std::uint8_t(bits >> (8 * i));
    raw(b);
  }
  void raw(std::span<const std::uint8_t> b) {
    grow(b.size());
    bytes_.insert(bytes_.end(), b.begin(), b.end());
  }
  void raw(std::string_view s) {
    raw(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
  }
  // Overwrites four bytes already written (the frame length is known only at the end).
  void patchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = std::uint8_t(v >> (8 * i));
  }

  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::span<const std::uint8_t> span() const { return bytes_; }
  void clear() { bytes_.clear(); }

 private:
  void grow(std::size_t extra) {
    const std::size_t need = bytes_.size() + extra;
    if (need <= bytes_.capacity()) return;
    std::size_t cap = bytes_.capacity() == 0 ? 4096 : bytes_.capacity();
    while (cap < need) cap *= 2;
    bytes_.reserve(cap);
  }

  std::vector<std::uint8_t> bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t u8() { return take(1)[0]; }
  std::uint32_t u32() {
    const auto b = take(4);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
  }
  double f64() {
    const auto b = take(8);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t(b[i]) << (8 * i);
    return __builtin_bit_cast(double, bits);
  }
  std::string text(std::size_t n) {
    const auto b = take(n);
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
  }
  std::span<const std::uint8_t> take(std::size_t n) {
    if (n > remaining()) throw StoreError("Not enough bytes available.");
    const auto b = bytes_.subspan(pos_, n);
    pos_ += n;
    return b;
  }

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace orvanta
