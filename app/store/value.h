// A value as the save file sees it: null, integer, floating-point number, bool, text, an
// ordered map of values, or a value of a game type that a registered adapter writes.
// Keys of the box are either unsigned 32-bit integers or texts of at most 255 bytes.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace orvanta {

using Key = std::variant<std::uint32_t, std::string>;

// The key as a person reads it: the number, or the text in quotes.
std::string describeKey(const Key& key);

// Readable name of a C++ type, for error messages.
std::string typeName(const std::type_info& type);

class Value {
 public:
  using Map = std::vector<std::pair<Value, Value>>;  // entries in file order
  struct Null {
    bool operator==(const Null&) const = default;
  };

  Value() = default;  // null
  static Value integer(std::int64_t v) { return Value(v); }
  static Value number(double v) { return Value(v); }
  static Value boolean(bool v) { return Value(v); }
  static Value text(std::string v) { return Value(std::move(v)); }
  static Value map(Map entries) { return Value(std::make_shared<const Map>(std::move(entries))); }
  template <class T>
  static Value custom(T v) {
    return Value(std::any(std::move(v)));
  }
  static Value fromAny(std::any v) { return Value(std::move(v)); }

  bool isNull() const { return std::holds_alternative<Null>(v_); }
  const std::int64_t* asInteger() const { return std::get_if<std::int64_t>(&v_); }
  const double* asNumber() const { return std::get_if<double>(&v_); }
  const bool* asBool() const { return std::get_if<bool>(&v_); }
  const std::string* asText() const { return std::get_if<std::string>(&v_); }
  const Map* asMap() const {
    const auto* m = std::get_if<std::shared_ptr<const Map>>(&v_);
    return m ? m->get() : nullptr;
  }
  const std::any* asCustom() const { return std::get_if<std::any>(&v_); }
  template <class T>
  const T* as() const {
    const auto* a = asCustom();
    return a ? std::any_cast<T>(a) : nullptr;
  }

 private:
  template <class V>
  explicit Value(V v) : v_(std::move(v)) {}

  std::variant<Null, std::int64_t, double, bool, std::string, std::shared_ptr<const Map>, std::any> v_;
};

}  // namespace orvanta
