// Opens save boxes in one base folder and keeps them. All file work runs as steps on the
// executor (the engine loop), never on the caller's stack: openBox returns at once and
// reports through its callback. Opening a box that is open hands back the same box; an open
// asked for while the same box is still opening waits for that one.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "box.h"
#include "engine/state/lifetime.h"
#include "file_system.h"
#include "type_adapter.h"

namespace engine {
class Executor;
}

namespace orvanta {

class BoxStore {
 public:
  using Opened = std::function<void(std::shared_ptr<Box> box, const std::optional<std::string>& failure)>;

  // `console` receives the two recovery lines the store prints.
  BoxStore(engine::Executor& executor, std::unique_ptr<FileSystem> fs, std::ostream& console);
  ~BoxStore();

  // The folder the boxes' files live in (created when a box opens).
  void init(std::filesystem::path baseFolder);

  // Where adapters are registered, before the first box opens.
  AdapterRegistry& adapters() { return registry_; }

  template <class T>
  void openBox(const std::string& name, Opened done) {
    openBox(name, BoxValueType::of<T>(), std::move(done));
  }
  void openBox(const std::string& name, BoxValueType type, Opened done);

 private:
  void finishOpen(const std::string& name, BoxValueType type);

  engine::Executor& executor_;
  std::unique_ptr<FileSystem> fs_;
  std::ostream& console_;
  std::optional<std::filesystem::path> folder_;
  AdapterRegistry registry_;
  std::map<std::string, std::shared_ptr<Box>> open_;
  std::map<std::string, std::vector<Opened>> opening_;
  engine::Lifetime lifetime_;
};

}  // namespace orvanta
