// CRC-32 as used by zlib and PNG (reflected polynomial 0xEDB88320, register starting at
// 0xFFFFFFFF, result inverted). Every save frame ends with it, so it must never change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvanta {

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace orvanta
