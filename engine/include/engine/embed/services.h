// The services plugins provide and the game code uses (the audio player, the URL
// launcher), one object per type. A plugin provides a service under its interface type;
// the game code finds it by that type. Providing a type that is already there is an error
// naming both providers, and the first one stays.
//
// Services owns what it holds and destroys it in reverse order of arrival, so a service
// that leaned on an earlier one goes first.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/runtime/done.h"
#include "engine/runtime/result.h"

namespace engine {

class Services {
 public:
  Services() = default;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  ~Services();

  // T is named by the caller (provide<AudioPlayer>(...)), never deduced from the object,
  // so a service is always filed under its interface.
  template <class T>
  Result<Done> provide(std::string provider, std::type_identity_t<std::unique_ptr<T>> service) {
    T* raw = service.get();
    return add(typeid(T), std::move(provider), std::shared_ptr<void>(std::move(service)), raw);
  }

  // The T provided, or null when no plugin provides one.
  template <class T>
  T* find() const {
    return static_cast<T*>(lookup(typeid(T)));
  }

 private:
  struct Entry {
    std::type_index type;
    std::string provider;
    std::shared_ptr<void> owner;
    void* service;
  };
  Result<Done> add(std::type_index type, std::string provider, std::shared_ptr<void> owner, void* service);
  void* lookup(std::type_index type) const;

  std::vector<Entry> entries_;
};

}  // namespace engine
