// One frame of the save file: length (u32, whole frame), key, tagged value (nothing at all
// for a deletion), CRC-32 of everything before it. The data file is frames back to back.
//
// decodeFrame returns nothing ("stop") when the bytes at the offset are not a sound frame:
// too short, an impossible length or a wrong checksum. That marks the end of the usable file
// and is not an error. Bad content under a matching checksum is an error and throws.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "bytes.h"
#include "type_adapter.h"
#include "value.h"
#include "value_codec.h"

namespace orvanta {

// Appends one frame to `out` and returns its length. A null `value` writes a deletion.
std::uint32_t encodeFrame(ByteWriter& out, const Key& key, const Value* value, const AdapterRegistry& registry);

// Same, for a value of an adapter's type, without wrapping it in a Value first.
template <class T>
std::uint32_t encodeFrameOf(ByteWriter& out, const Key& key, const T& value, const AdapterRegistry& registry);

struct DecodedFrame {
  Key key;
  std::optional<Value> value;  // nothing for a deletion
  std::uint32_t length = 0;
};

std::optional<DecodedFrame> decodeFrame(std::span<const std::uint8_t> file, std::size_t offset, const AdapterRegistry& registry);

namespace frame_detail {
std::size_t begin(ByteWriter& out, const Key& key);
std::uint32_t finish(ByteWriter& out, std::size_t start);
}  // namespace frame_detail

}  // namespace orvanta

template <class T>
std::uint32_t orvanta::encodeFrameOf(ByteWriter& out, const Key& key, const T& value, const AdapterRegistry& registry) {
  const std::size_t start = frame_detail::begin(out, key);
  ValueWriter(out, registry).writeCustom(value);
  return frame_detail::finish(out, start);
}
