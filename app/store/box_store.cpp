/*
 * Turns open requests into executor steps, one per box name at a time. openBox parks callbacks in
 * opening_; finishOpen takes them out, and a box that opened stays in open_ for later requests.
 */
#include "box_store.h"

#include <engine/runtime/executor.h>

#include "store_error.h"

namespace orvanta {

BoxStore::BoxStore(engine::Executor& executor, std::unique_ptr<FileSystem> fs, std::ostream& console)
    : executor_(executor), fs_(std::move(fs)), console_(console) {}

BoxStore::~BoxStore() = default;

void BoxStore::init(std::filesystem::path baseFolder) {
  // "C:\Users\Ann\Documents\" and "C:\Users\Ann\Documents" are the same folder.
  if (!baseFolder.has_filename() && baseFolder.has_relative_path()) baseFolder = baseFolder.parent_path();
  folder_ = std::move(baseFolder);
}

void BoxStore::openBox(const std::string& name, BoxValueType type, Opened done) {
  if (const auto it = open_.find(name); it != open_.end()) {
    if (it->second->isOpen()) {
      executor_.post(lifetime_.guard([box = it->second, done = std::move(done)] { done(box, std::nullopt); }));
      return;
    }
    open_.erase(it);  // closed: open it afresh
  }
  auto& waiting = opening_[name];
  waiting.push_back(std::move(done));
  // Two requests for "Game" before the step runs make the size 1, then 2, so only the first posts.
  if (waiting.size() > 1) return;  // the first open is under way
  executor_.post(lifetime_.guard([this, name, type = std::move(type)] { finishOpen(name, type); }));
}

void BoxStore::finishOpen(const std::string& name, BoxValueType type) {
  std::shared_ptr<Box> box;
  std::optional<std::string> failure;
  try {
    // Thrown inside the try, so it reaches the callbacks as a failure; nothing enters open_, and a
    // later request tries again.
    if (!folder_) throw StoreError("The save store has no folder: call init first.");
    box = Box::open(BoxContext{executor_, *fs_, registry_, console_}, name, *folder_, std::move(type));
    open_[name] = box;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Emptied before any callback runs: one that reopens this name must find no old entry, or it
  // would count as waiting and post no step.
  const std::vector<Opened> waiting = std::move(opening_[name]);
  opening_.erase(name);
  for (const Opened& done : waiting) done(box, failure);
}

}  // namespace orvanta
