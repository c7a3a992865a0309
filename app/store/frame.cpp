/*
 * Builds and parses single save frames. Encoding runs in a fixed order: begin reserves the length
 * and writes the key, the caller appends the value, and finish fills in the length and adds the
 * checksum. Decoding checks length and checksum before it interprets the key or value.
 */
#include "frame.h"

#include <limits>

#include "crc32.h"
#include "store_error.h"
#include "value_codec.h"

namespace orvanta {
namespace {

// These numbers are stored in the file, so changing them would make existing saves unreadable.
enum KeyType : std::uint8_t { uintKey = 0, textKey = 1 };

std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24;
}

}  // namespace

namespace frame_detail {

std::size_t begin(ByteWriter& out, const Key& key) {
  const std::size_t start = out.size();
  out.u32(0);  // the length, filled in by finish()
  if (const auto* n = std::get_if<std::uint32_t>(&key)) {
    out.u8(uintKey);
    out.u32(*n);
  } else {
    const auto& text = std::get<std::string>(key);
    // The text length is stored in one byte.
    if (text.size() > 255) {
      throw StoreError("Cannot write the key " + describeKey(key) + ": text keys are at most 255 bytes long.");
    }
    out.u8(textKey);
    out.u8(static_cast<std::uint8_t>(text.size()));
    out.raw(text);
  }
  return start;
}

std::uint32_t finish(ByteWriter& out, std::size_t start) {
  // The extra 4 is the checksum, not yet written: a deletion with a number key has 4 + 1 + 4 bytes
  // here, so its length is 13.
  const std::size_t length = out.size() - start + 4;
  if (length > std::numeric_limits<std::uint32_t>::max()) throw StoreError("Cannot write a frame larger than 4 GiB.");
  out.patchU32(start, static_cast<std::uint32_t>(length));
  // Must follow the patch, since the checksum also covers the length field.
  out.u32(crc32(out.span().subspan(start)));
  return static_cast<std::uint32_t>(length);
}

}  // namespace frame_detail

std::uint32_t encodeFrame(ByteWriter& out, const Key& key, const Value* value, const AdapterRegistry& registry) {
  const std::size_t start = frame_detail::begin(out, key);
  if (value) ValueWriter(out, registry).write(*value);
  return frame_detail::finish(out, start);
}

std::optional<DecodedFrame> decodeFrame(std::span<const std::uint8_t> file, std::size_t offset, const AdapterRegistry& registry) {
  // Testing the offset first keeps the subtraction from wrapping around.
  if (offset > file.size() || file.size() - offset < 4) return std::nullopt;
  const std::uint32_t length = readU32(file, offset);
  // 8 bytes are the length field and checksum alone; anything smaller would make the `length - 8`
  // below wrap.
  if (length < 8 || file.size() - offset - 4 < length - 4) return std::nullopt;
  const auto frame = file.subspan(offset, length);
  if (crc32(frame.first(length - 4)) != readU32(frame, length - 4)) return std::nullopt;

  // The reader sees only key and value, 5 bytes of a 13-byte frame, so it cannot run into the
  // checksum.
  ByteReader in(frame.subspan(4, length - 8));
  DecodedFrame decoded{.key = {}, .value = std::nullopt, .length = length};
  switch (in.u8()) {
    case uintKey:
      decoded.key = in.u32();
      break;
    case textKey:
      decoded.key = in.text(in.u8());
      break;
    default:
      throw StoreError("Unsupported key type. Frame might be corrupted.");
  }
  // Whatever follows the value up to the checksum is skipped.
  if (in.remaining() > 0) decoded.value = ValueReader(in, registry).read();
  return decoded;
}

}  // namespace orvanta
