// SaveRepo: the game's three save slots (0, 1 and 2), kept in the box "Game" in the player's
// documents folder under the keys "0", "1" and "2".
//
// init() starts opening the box and returns at once. Until it has opened:
//   - getGame answers from the saves made since start (nothing for other slots), and
//     status() says `opening`, so the slot lists can show that the slots are still loading;
//   - saveGame keeps the record and writes it, in order, as soon as the box is open.
// If the box cannot be opened (another copy of the game holds the lock, the folder cannot be
// written, the file is unreadable) status() says `unavailable` with the reason. The game
// goes on: saves are kept for this session and answered by getGame, but reach no file.
// Once open, getGame reads memory and saveGame returns at once; the write follows on the
// loop, and a failed one is reported in status().lastWriteFailure. Listeners are told of
// what status() has to say: the box open or not, a write failed, writing works again.
// A failed write leaves the slot as the file has it, in memory too, so getGame never
// answers a record that did not reach the disk; the next save writes the whole record
// again.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "box_store.h"
#include "core/save_slots.h"
#include "engine/state/lifetime.h"
#include "engine/state/listeners.h"
#include "file_system.h"

namespace engine {
class Executor;
}

namespace orvanta {

class SaveRepo final : public SaveSlots {
 public:
  static constexpr const char* boxName = "Game";

  enum class Availability { notStarted, opening, ready, unavailable };
  struct Status {
    Availability availability = Availability::notStarted;
    std::string reason;  // why saving is unavailable
    std::optional<std::string> lastWriteFailure;  // the newest write that failed, until one succeeds
  };

  SaveRepo(engine::Executor& executor, std::unique_ptr<FileSystem> fs, std::ostream& console);
  explicit SaveRepo(engine::Executor& executor);

  // Opens the box in the user's documents folder (or in `folder`). Call once.
  void init();
  void init(const std::filesystem::path& folder);

  std::optional<GameContent> getGame(int position) override;
  void saveGame(int position, GameContent record) override;

  const Status& status() const { return status_; }
  // Told when the box has opened or could not be, after each write that failed (each is
  // news to the player), and after the first that succeeds again.
  [[nodiscard]] engine::Subscription onStatusChange(std::function<void()> listener);

 private:
  static Key keyOf(int position) { return std::to_string(position); }
  void opened(std::shared_ptr<Box> box, const std::optional<std::string>& failure);
  void write(int position, GameContent record);

  BoxStore store_;
  std::shared_ptr<Box> box_;
  Status status_;
  std::vector<std::pair<int, GameContent>> waiting_;  // saves made before the box opened
  std::map<int, GameContent> unsaved_;                 // saves that have no box to go to
  engine::Listeners<void()> statusListeners_;
  engine::Lifetime lifetime_;
};

}  // namespace orvanta
