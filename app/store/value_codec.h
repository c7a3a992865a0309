// Tagged values: one tag byte, then the body. Built-in tags: 0 null, 1 integer (stored as a
// double, read back truncated toward zero), 2 double, 3 bool, 4 text, 11 map; 32 + id for a
// value of a registered adapter. The other tags of the format are never written by the game
// and are refused on reading like an unregistered tag.
#pragma once

#include <cstdint>
#include <string_view>

#include "bytes.h"
#include "type_adapter.h"
#include "value.h"

namespace orvanta {

enum class ValueTag : std::uint8_t { null = 0, integer = 1, number = 2, boolean = 3, text = 4, map = 11 };

class ValueWriter {
 public:
  ValueWriter(ByteWriter& out, const AdapterRegistry& registry) : out_(out), registry_(registry) {}

  void write(const Value& value);

  // Typed shortcuts, so adapters can write their fields without building Values first.
  void writeNull() { tag(ValueTag::null); }
  void writeInteger(std::int64_t v) {
    tag(ValueTag::integer);
    out_.f64(static_cast<double>(v));
  }
  void writeNumber(double v) {
    tag(ValueTag::number);
    out_.f64(v);
  }
  void writeBool(bool v) {
    tag(ValueTag::boolean);
    out_.u8(v ? 1 : 0);
  }
  void writeText(std::string_view v);
  void writeMapHeader(std::size_t entries);
  template <class T>
  void writeCustom(const T& v) {
    writeAny(typeid(T), &v, [](ValueWriter& w, const TypeAdapter& a, const void* p) { a.write(w, p); });
  }

  // Raw access for adapter bodies.
  ByteWriter& bytes() { return out_; }

 private:
  using Emit = void (*)(ValueWriter&, const TypeAdapter&, const void*);
  void tag(ValueTag t) { out_.u8(static_cast<std::uint8_t>(t)); }
  void writeAny(const std::type_info& type, const void* value, Emit emit);

  ByteWriter& out_;
  const AdapterRegistry& registry_;
};

class ValueReader {
 public:
  ValueReader(ByteReader& in, const AdapterRegistry& registry) : in_(in), registry_(registry) {}

  // Throws StoreError on an unknown tag or a body running past the window.
  Value read();

  ByteReader& bytes() { return in_; }

 private:
  // Maps inside maps are legal, but a damaged file must not run the reader out of stack.
  static constexpr int maxDepth = 32;

  ByteReader& in_;
  const AdapterRegistry& registry_;
  int depth_ = 0;
};

}  // namespace orvanta
