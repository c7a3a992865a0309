// The one error type of the save store. Its message is the text shown to support and in
// logs, so the wording of each throw site is part of the store's contract.
#pragma once

#include <stdexcept>
#include <string>

namespace orvanta {

class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orvanta
