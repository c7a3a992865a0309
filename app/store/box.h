// An open save box: every live value in memory, the data file as an append-only log of
// frames behind it, and the lock file held against every other opener.
//
// Gets are answered from memory. A put changes memory at once and queues the file write;
// writes reach the file one at a time in the order issued, each complete only once the file
// system keeps its bytes (on the disk; in the browser, once the page has stored them), and
// the next waits for that. A failed write puts the old values back (unless a later put has set the
// key again). After a write, if more than 60 frames are superseded and they make more than
// 0.15 of the live keys, the box rewrites the file with only the newest frame of each key.
//
// Boxes are opened by BoxStore and must not outlive it.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "bytes.h"
#include "file_system.h"
#include "type_adapter.h"
#include "value.h"

namespace engine {
class Executor;
}

namespace orvanta {

// Called when a write, a close or an open finishes: nothing on success, else the reason.
using Completion = std::function<void(const std::optional<std::string>& failure)>;

// The box's three files, named after the box in lower case.
struct BoxFiles {
  static constexpr const char* dataExtension = ".save";

  std::filesystem::path folder, data, compaction, lock;
  static BoxFiles of(const std::filesystem::path& folder, const std::string& boxName);
};

// What the box holds: checked when values are read from the file and when they are put.
struct BoxValueType {
  std::string name;
  bool (*accepts)(const Value&);

  template <class T>
  static BoxValueType of() {
    return {typeName(typeid(T)), [](const Value& v) { return v.as<T>() != nullptr; }};
  }
};

struct BoxContext {
  engine::Executor& executor;
  FileSystem& fs;
  const AdapterRegistry& registry;
  std::ostream& console;
};

class Box : public std::enable_shared_from_this<Box> {
 public:
  // Opens the box's files now, on the calling step. Throws StoreError.
  static std::shared_ptr<Box> open(const BoxContext& context, const std::string& name, const std::filesystem::path& folder, BoxValueType type);

  Box(const Box&) = delete;
  Box& operator=(const Box&) = delete;
  ~Box();

  // The value under the key, or nullptr. Valid until the next put or close.
  const Value* get(const Key& key) const;
  std::vector<Key> keys() const;
  std::size_t size() const { return values_.size(); }

  // Throws StoreError at once if a value has the wrong type or cannot be encoded, or if the
  // box is closed; file failures come later through `done`.
  void put(const Key& key, Value value, Completion done = {});
  void putAll(std::vector<std::pair<Key, Value>> entries, Completion done = {});

  // Finishes the queued work, then releases the files and deletes the lock file.
  void close(Completion done = {});
  bool isOpen() const { return !closing_; }

  const std::string& name() const { return name_; }
  const BoxFiles& files() const { return files_; }
  // Frames in the file that a newer frame of the same key has replaced.
  std::uint64_t supersededCount() const { return superseded_; }

 private:
  struct FrameAt {
    std::uint64_t offset;
    std::uint32_t length;
  };
  struct Write {
    std::uint64_t id;
    std::vector<Key> keys;
    std::vector<std::uint32_t> lengths;
    std::vector<std::optional<Value>> previous;  // what each key held before this write
    ByteWriter frames;
    Completion done;
  };
  struct Compact {};
  struct Close {
    Completion done;
  };
  using Step = std::variant<Write, Compact, Close>;

  Box(const BoxContext& context, std::string name, BoxFiles files, BoxValueType type);

  void load();
  void enqueue(Step step);
  void schedule();
  void runNext();
  void runWrite(Write& write);
  void kept(const std::optional<std::string>& failure);
  void finishWrite(Write& write, const std::optional<std::string>& failure);
  void rollBack(Write& write);
  void runCompact();
  void copyFrames(File& target);
  void runClose(Close& close);
  bool needsCompaction() const;

  BoxContext context_;
  std::string name_;
  BoxFiles files_;
  BoxValueType type_;
  std::unique_ptr<FileLock> lock_;
  std::unique_ptr<File> data_;

  std::map<Key, Value> values_;      // what gets see, pending writes included
  std::map<Key, FrameAt> frames_;    // where each key's newest frame lies in the file
  std::map<Key, std::uint64_t> lastWrite_;  // the newest queued write of each key
  std::uint64_t superseded_ = 0;
  std::uint64_t writeOffset_ = 0;
  std::uint64_t nextWriteId_ = 1;

  std::deque<Step> queue_;
  std::optional<Write> keeping_;  // written, waiting for the file system to keep it
  bool stepPosted_ = false;
  bool compactionQueued_ = false;
  bool closing_ = false;
  std::optional<std::string> broken_;  // set when the data file could not be reopened
};

}  // namespace orvanta
