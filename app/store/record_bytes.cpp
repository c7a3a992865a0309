/*
 * Turns a game record into bytes and back with the store's value writer and reader. Both
 * directions share one adapter registry, built on first use, so they agree on the format.
 */
#include "record_bytes.h"

#include <span>
#include <sstream>

#include "bytes.h"
#include "game_adapters.h"
#include "store_error.h"
#include "value_codec.h"

namespace orvanta {

namespace {

const AdapterRegistry& recordAdapters() {
  static const AdapterRegistry adapters = [] {
    AdapterRegistry r;
    static std::ostringstream quiet;  // a mended tower is the save file's business
    registerGameAdapters(r, quiet);
    return r;
  }();
  return adapters;
}

}  // namespace

std::string encodeRecord(const GameContent& record) {
  ByteWriter out;
  ValueWriter(out, recordAdapters()).writeCustom(record);
  return std::string(out.bytes().begin(), out.bytes().end());
}

std::optional<GameContent> decodeRecord(const std::string& bytes) {
  try {
    ByteReader in(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    Value value = ValueReader(in, recordAdapters()).read();
    const GameContent* record = value.as<GameContent>();
    // A value of another type gives a null pointer here. A sound record followed by even one extra
    // byte is refused too.
    if (!record || in.remaining() != 0) return std::nullopt;
    return *record;
  } catch (const StoreError&) {
    return std::nullopt;
  }
}

}  // namespace orvanta
