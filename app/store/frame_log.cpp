/*
 * Steps through the file by each frame's own length until decodeFrame yields none.
 */
#include "frame_log.h"

namespace orvanta {

std::uint64_t readLog(std::span<const std::uint8_t> file, const AdapterRegistry& registry, const FrameVisitor& visit) {
  std::size_t offset = 0;
  while (auto frame = decodeFrame(file, offset, registry)) {
    // Read before the move hands the frame to the visitor.
    const std::uint32_t length = frame->length;
    visit(std::move(*frame), offset);
    offset += length;
  }
  return offset;
}

}  // namespace orvanta
