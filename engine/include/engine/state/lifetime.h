// Lifetime: the token an object holds for the callbacks that may come back after it is
// gone — a reply to a screen already replaced, a step that a closed store posted, a sound
// finishing for a page that has left.
//
// guard(callback) wraps a callback so that it runs only while the token lives and has not
// ended; guard(callback, otherwise) runs `otherwise` in its place once it has (to fail a
// task the owner can no longer finish, say). end() is for an owner that is done before it
// is destroyed (a screen taken down): from then on every callback it guarded, before or
// after, stays silent. Not copyable: a copy would let a callback outlive its owner. Used on
// the loop's thread only.
#pragma once

#include <memory>
#include <utility>

namespace engine {

class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  template <class Callback>
  auto guard(Callback callback) const {
    return [token = std::weak_ptr<const Token>(token_), callback = std::move(callback)](auto&&... args) mutable {
      if (!token.expired()) callback(std::forward<decltype(args)>(args)...);
    };
  }

  template <class Callback, class Otherwise>
  auto guard(Callback callback, Otherwise otherwise) const {
    return [token = std::weak_ptr<const Token>(token_), callback = std::move(callback),
            otherwise = std::move(otherwise)](auto&&... args) mutable {
      if (!token.expired()) {
        callback(std::forward<decltype(args)>(args)...);
      } else {
        otherwise(std::forward<decltype(args)>(args)...);
      }
    };
  }

  void end() { token_.reset(); }

 private:
  struct Token {};
  std::shared_ptr<const Token> token_ = std::make_shared<const Token>();
};

}  // namespace engine
