// Result<T>: a value or an error message, for failures at the engine's edges (a missing
// asset, a font that will not open, a window the display refuses) that the caller must see
// but that are no reason to crash. The engine reports every such failure this way.
//
// value() is for a result known to be ok: on an error it ends the program with the error's
// words, as a caller that did not look has no value to go on with.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Result {
 public:
  static Result ok(T value) { return Result(std::move(value), {}); }
  static Result error(std::string message) { return Result(std::nullopt, std::move(message)); }

  bool isOk() const { return value_.has_value(); }
  explicit operator bool() const { return isOk(); }
  const T& value() const& {
    check();
    return *value_;
  }
  T& value() & {
    check();
    return *value_;
  }
  T&& value() && {
    check();
    return std::move(*value_);
  }
  const std::string& error() const { return error_; }

 private:
  Result(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}
  void check() const {
    if (value_) return;
    std::fprintf(stderr, "no value: %s\n", error_.c_str());
    std::abort();
  }
  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
