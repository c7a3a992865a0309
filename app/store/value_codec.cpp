/*
 * Writes Values as a tag byte plus body and reads them back. Both directions recurse through maps,
 * key before value, and turn to the adapter registry for what is not built in: the writer looks up
 * by C++ type, the reader by tag. An adapter receives the writer or reader itself, so its body may
 * hold further tagged values. Failures surface as StoreError.
 */
#include "value_codec.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "store_error.h"

namespace orvanta {
namespace {

// Integers travel as doubles; anything a double cannot say as an integer is clamped rather
// than left to undefined behaviour.
std::int64_t truncateToInteger(double d) {
  // NaN must be caught first: it compares false with both limits and would reach the cast.
  if (std::isnan(d)) throw StoreError("Cannot read an integer that is not a number.");
  constexpr double limit = 9223372036854775808.0;  // 2^63
  // 2^63 itself does not fit in an int64, hence >=. Its negative does fit, so the lower check is
  // strict.
  if (d >= limit) return std::numeric_limits<std::int64_t>::max();
  if (d < -limit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

}  // namespace

void ValueWriter::write(const Value& value) {
  if (value.isNull()) {
    writeNull();
  } else if (const auto* i = value.asInteger()) {
    writeInteger(*i);
  } else if (const auto* d = value.asNumber()) {
    writeNumber(*d);
  } else if (const auto* b = value.asBool()) {
    writeBool(*b);
  } else if (const auto* t = value.asText()) {
    writeText(*t);
  } else if (const auto* m = value.asMap()) {
    writeMapHeader(m->size());
    for (const auto& [k, v] : *m) {
      write(k);
      write(v);
    }
  } else {
    // Custom is the only alternative left, so the pointer cannot be null here.
    const std::any& a = *value.asCustom();
    // The pointer passed on is to the std::any, not to the object inside; the lambda casts it back
    // to pick the matching write overload. writeCustom passes the object itself and so brings its
    // own lambda.
    writeAny(a.type(), &a, [](ValueWriter& w, const TypeAdapter& adapter, const void* p) { adapter.write(w, *static_cast<const std::any*>(p)); });
  }
}

void ValueWriter::writeText(std::string_view v) {
  if (v.size() > std::numeric_limits<std::uint32_t>::max()) throw StoreError("Cannot write a text longer than 4 GiB.");
  tag(ValueTag::text);
  out_.u32(static_cast<std::uint32_t>(v.size()));
  out_.raw(v);
}

void ValueWriter::writeMapHeader(std::size_t entries) {
  if (entries > std::numeric_limits<std::uint32_t>::max()) throw StoreError("Cannot write a map that large.");
  tag(ValueTag::map);
  out_.u32(static_cast<std::uint32_t>(entries));
}

void ValueWriter::writeAny(const std::type_info& type, const void* value, Emit emit) {
  // Looked up before any output, so an unregistered type leaves no stray tag behind.
  const auto found = registry_.byType(type);
  if (!found) throw StoreError("Cannot write, unknown type: " + typeName(type) + ". Did you forget to register an adapter?");
  out_.u8(static_cast<std::uint8_t>(found->tag));
  emit(*this, *found->adapter, value);
}

Value ValueReader::read() {
  // Keys count as a level like values do. With 32 reads open, the next one throws before it takes
  // a byte.
  if (depth_ >= maxDepth) throw StoreError("Cannot read, values are nested too deeply.");
  // Restores the depth on every way out, exceptions included, so the reader's count stays right.
  struct Nest {
    int& depth;
    explicit Nest(int& d) : depth(++d) {}
    ~Nest() { --depth; }
  } nest(depth_);
  const int tag = in_.u8();
  switch (tag) {
    case static_cast<int>(ValueTag::null):
      return Value();
    case static_cast<int>(ValueTag::integer):
      return Value::integer(truncateToInteger(in_.f64()));
    case static_cast<int>(ValueTag::number):
      return Value::number(in_.f64());
    case static_cast<int>(ValueTag::boolean):
      return Value::boolean(in_.u8() != 0);
    case static_cast<int>(ValueTag::text):
      return Value::text(in_.text(in_.u32()));
    case static_cast<int>(ValueTag::map): {
      const std::uint32_t n = in_.u32();
      Value::Map entries;
      // Each entry takes at least two bytes, so a damaged count cannot make us reserve gigabytes.
      entries.reserve(std::min<std::size_t>(n, in_.remaining() / 2));
      for (std::uint32_t i = 0; i < n; ++i) {
        // Two separate statements fix the order, key first; as arguments of one call they could be
        // evaluated in either order.
        Value k = read();
        Value v = read();
        entries.emplace_back(std::move(k), std::move(v));
      }
      return Value::map(std::move(entries));
    }
    default:
      break;
  }
  const TypeAdapter* adapter = registry_.byTag(tag);
  if (!adapter) throw StoreError("Cannot read, unknown typeId: " + std::to_string(tag) + ". Did you forget to register an adapter?");
  // The tag is already consumed, so the adapter starts at its body.
  std::any v = adapter->read(*this);
  return Value::fromAny(std::move(v));
}

}  // namespace orvanta
