// The one error type of the save store. Its message is the text shown to support and in
// logs, so the wording of each throw site is part of the store's contract.
//
// Inside the store a failure throws StoreError, so that a write or a read deep in the
// frame format unwinds to the one place that knows what to keep. Nothing outside the store
// sees one: at its edge a failure becomes a value — SaveRepo's status, the player
// settings' LoadedSettings and the reason writePlayerSettings returns, a record that
// decodeRecord does not give, the saves tool's exit code.
#pragma once

#include <stdexcept>
#include <string>

namespace orvanta {

class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orvanta
