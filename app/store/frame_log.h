// Reads a data file front to back, frame by frame, and says where its sound part ends.
// Shared by the box (which then cuts the file there) and the saves tool (which only reports).
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "frame.h"

namespace orvanta {

using FrameVisitor = std::function<void(DecodedFrame&& frame, std::uint64_t offset)>;

// Calls `visit` for every sound frame in file order and returns the offset of the first byte
// that is not part of one (the file's length when all of it is sound). Bad content under a
// matching checksum throws StoreError.
std::uint64_t readLog(std::span<const std::uint8_t> file, const AdapterRegistry& registry, const FrameVisitor& visit);

}  // namespace orvanta
