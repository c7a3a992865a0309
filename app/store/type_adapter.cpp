/*
 * Keeps each adapter findable in two ways: by id for reading, where the tag picks the slot, and by
 * C++ type for writing.
 */
#include "type_adapter.h"

#include "store_error.h"

namespace orvanta {

void AdapterRegistry::add(int typeId, std::unique_ptr<TypeAdapter> adapter) {
  if (typeId < 0 || typeId > maxTypeId) {
    throw StoreError("Cannot register an adapter for type id " + std::to_string(typeId) + ": type ids run from 0 to 223.");
  }
  if (byId_[typeId]) throw StoreError("Cannot register an adapter for type id " + std::to_string(typeId) + ": the id is already taken.");
  // The first adapter registered for a type is the one that writes it.
  idByType_.emplace(adapter->type(), typeId);
  // Moved last, because adapter->type() is still needed for the type index above.
  byId_[typeId] = std::move(adapter);
}

const TypeAdapter* AdapterRegistry::byTag(int tag) const {
  // Tags below 32 give a negative id and find nothing; tag 255 gives 223, the last slot. A free
  // slot yields nullptr too.
  const int id = tag - firstAdapterTag;
  return id >= 0 && id <= maxTypeId ? byId_[id].get() : nullptr;
}

std::optional<AdapterRegistry::Found> AdapterRegistry::byType(std::type_index type) const {
  const auto it = idByType_.find(type);
  if (it == idByType_.end()) return std::nullopt;
  return Found{it->second + firstAdapterTag, byId_[it->second].get()};
}

}  // namespace orvanta
