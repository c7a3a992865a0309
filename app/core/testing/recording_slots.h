// A SaveSlots for tests: keeps every save in the order made, and reads slots back from
// memory.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/save_slots.h"

namespace orvanta {

class RecordingSlots : public SaveSlots {
 public:
  std::optional<GameContent> getGame(int position) override {
    auto it = slots.find(position);
    return it == slots.end() ? std::nullopt : std::optional(it->second);
  }
  void saveGame(int position, GameContent record) override {
    saves.emplace_back(position, record);
    slots.insert_or_assign(position, std::move(record));
  }

  std::vector<std::pair<int, GameContent>> saves;
  std::map<int, GameContent> slots;
};

}  // namespace orvanta
