/*
 * Keeps the save slots in a box that opens in the background, and gives saves somewhere to go at
 * every stage. The availability in status_ decides the route: saves wait in a list until the box
 * answers, then go to the box, or to a map in memory if it could not be opened. opened() makes
 * that switch and empties the list.
 */
#include "save_repo.h"

#include <iostream>

#include "documents_folder.h"
#include "game_adapters.h"
#include "store_error.h"

namespace orvanta {

SaveRepo::SaveRepo(engine::Executor& executor, std::unique_ptr<FileSystem> fs, std::ostream& console)
    : store_(executor, std::move(fs), console) {
  registerGameAdapters(store_.adapters(), console);
}

SaveRepo::SaveRepo(engine::Executor& executor) : SaveRepo(executor, platformFileSystem(), std::cout) {}

void SaveRepo::init() {
  std::filesystem::path folder;
  try {
    folder = documentsFolder();
  } catch (const StoreError& error) {
    status_ = {Availability::unavailable, error.what(), std::nullopt};
    return;
  }
  init(folder);
}

void SaveRepo::init(const std::filesystem::path& folder) {
  // A second call stops here, so the box is opened once.
  if (status_.availability != Availability::notStarted) return;
  status_.availability = Availability::opening;
  store_.init(folder);
  // The callback captures this and may run later, so it goes through lifetime_, which is declared
  // last and therefore destroyed first.
  store_.openBox<GameContent>(boxName, lifetime_.guard([this](std::shared_ptr<Box> box, const std::optional<std::string>& failure) {
    opened(std::move(box), failure);
  }));
}

void SaveRepo::opened(std::shared_ptr<Box> box, const std::optional<std::string>& failure) {
  if (failure) {
    status_.availability = Availability::unavailable;
    status_.reason = *failure;
    // Taken in the order made, so the later of two saves to one slot wins.
    for (auto& [position, record] : waiting_) unsaved_.insert_or_assign(position, std::move(record));
    waiting_.clear();
  } else {
    // The box must be in place before the waiting saves go out, because write() uses it.
    box_ = std::move(box);
    status_.availability = Availability::ready;
    for (auto& [position, record] : waiting_) write(position, std::move(record));
    waiting_.clear();
  }
  statusListeners_.notify();
}

std::optional<GameContent> SaveRepo::getGame(int position) {
  if (box_) {
    const Value* value = box_->get(keyOf(position));
    return value ? std::optional<GameContent>(*value->as<GameContent>()) : std::nullopt;
  }
  // Searched from the newest back: after two early saves to slot 0, the second is the answer.
  for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
    if (it->first == position) return it->second;
  }
  const auto it = unsaved_.find(position);
  return it == unsaved_.end() ? std::nullopt : std::optional<GameContent>(it->second);
}

void SaveRepo::saveGame(int position, GameContent record) {
  switch (status_.availability) {
    case Availability::ready:
      write(position, std::move(record));
      break;
    case Availability::notStarted:
    case Availability::opening:
      waiting_.emplace_back(position, std::move(record));
      break;
    case Availability::unavailable:
      unsaved_.insert_or_assign(position, std::move(record));
      break;
  }
}

void SaveRepo::write(int position, GameContent record) {
  box_->put(keyOf(position), Value::custom(std::move(record)), lifetime_.guard([this](const std::optional<std::string>& failure) {
    // Worked out before the old failure is overwritten, so that the first success after a failure
    // is told as well. Failure, failure, success, success notifies three times.
    const bool tell = failure || status_.lastWriteFailure;
    status_.lastWriteFailure = failure;
    if (tell) statusListeners_.notify();
  }));
}

engine::Subscription SaveRepo::onStatusChange(std::function<void()> listener) {
  return statusListeners_.add(std::move(listener));
}

}  // namespace orvanta
