// Adapters write and read the game's own types inside saved values. Each adapter handles
// one C++ type and owns a type id from 0 to 223; its values carry the tag 32 + id.
// The registry refuses ids out of range and a second adapter for a taken id.
#pragma once

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "value.h"

namespace orvanta {

class ValueWriter;
class ValueReader;

class TypeAdapter {
 public:
  virtual ~TypeAdapter() = default;
  virtual std::type_index type() const = 0;
  // `value` points to an object of type(); `held` holds one.
  virtual void write(ValueWriter& out, const void* value) const = 0;
  virtual void write(ValueWriter& out, const std::any& held) const = 0;
  virtual std::any read(ValueReader& in) const = 0;
};

// Base for an adapter of one concrete type T.
template <class T>
class TypedAdapter : public TypeAdapter {
 public:
  std::type_index type() const final { return typeid(T); }
  void write(ValueWriter& out, const void* value) const final { encode(out, *static_cast<const T*>(value)); }
  void write(ValueWriter& out, const std::any& held) const final { encode(out, std::any_cast<const T&>(held)); }
  std::any read(ValueReader& in) const final { return decode(in); }

 protected:
  virtual void encode(ValueWriter& out, const T& value) const = 0;
  virtual T decode(ValueReader& in) const = 0;
};

class AdapterRegistry {
 public:
  static constexpr int maxTypeId = 223;
  static constexpr int firstAdapterTag = 32;

  // Throws StoreError when the id is out of range or already taken.
  void add(int typeId, std::unique_ptr<TypeAdapter> adapter);

  // The adapter behind a tag, or nullptr.
  const TypeAdapter* byTag(int tag) const;

  struct Found {
    int tag;
    const TypeAdapter* adapter;
  };
  // The adapter that writes values of this type: the one registered for the exact type.
  std::optional<Found> byType(std::type_index type) const;

 private:
  std::array<std::unique_ptr<TypeAdapter>, maxTypeId + 1> byId_{};
  std::unordered_map<std::type_index, int> idByType_;
};

}  // namespace orvanta
