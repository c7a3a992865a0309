// Helpers shared by the store's tests: a scratch folder, whole-file reads and writes, hex
// byte strings, a disk that counts and breaks writes, and a store whose steps the test
// runs by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "box_store.h"
#include "crc32.h"
#include "frame_log.h"
#include "game_adapters.h"
#include "manual_executor.h"
#include "store_error.h"

namespace orvanta::testing {

using Bytes = std::vector<std::uint8_t>;

class TempFolder {
 public:
  TempFolder() {
    // create_directory makes only a folder that was not there, so a name another test or
    // process has taken is never shared; this works the same on Windows.
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() / ("orvanta-store-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// "01 0a ff" -> {0x01, 0x0a, 0xff}. Bytes are separated by blanks or line breaks; a '#'
// starts a comment that runs to the end of the line.
inline Bytes hex(const std::string& text) {
  Bytes out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    for (std::string word; words >> word;) out.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
  }
  return out;
}

// A frame around arbitrary inner bytes (key and value) with a correct length and checksum,
// to show what happens to bad content that the checksum does not catch.
inline Bytes sealed(const Bytes& inner) {
  const auto length = static_cast<std::uint32_t>(inner.size() + 8);
  Bytes frame;
  frame.reserve(length);
  for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  for (std::uint8_t b : inner) frame.push_back(b);
  const std::uint32_t crc = crc32(frame);
  for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
  return frame;
}

// The real disk, watched: it counts the write calls made to its files, and writes can be
// told to fail after writing half their bytes, as a full disk does; reads can be told to
// fail as a file another program holds open does on Windows. Told to hold what it keeps,
// it answers whenKept only when the test lets each one go, as the browser's storage does
// once its store has finished or been refused.
class TestDisk final : public FileSystem {
 public:
  int failWrites = 0;
  int writeCalls = 0;
  int failReads = 0;
  bool holdKeeping = false;

  void whenKept(engine::Executor& executor, Kept kept) override {
    if (!holdKeeping) return real_->whenKept(executor, std::move(kept));
    held_.push_back(std::move(kept));
  }
  std::size_t heldCount() const { return held_.size(); }
  // Answers the oldest held whenKept.
  void keep(const std::optional<std::string>& failure = std::nullopt) {
    ASSERT_FALSE(held_.empty()) << "nothing waits to be kept";
    Kept kept = std::move(held_.front());
    held_.erase(held_.begin());
    kept(failure);
  }

  bool exists(const std::filesystem::path& p) override { return real_->exists(p); }
  void createFolders(const std::filesystem::path& f) override { real_->createFolders(f); }
  std::unique_ptr<File> open(const std::filesystem::path& p, Mode m) override { return std::make_unique<TestFile>(real_->open(p, m), *this); }
  void rename(const std::filesystem::path& a, const std::filesystem::path& b) override { real_->rename(a, b); }
  void remove(const std::filesystem::path& p) override { real_->remove(p); }
  void syncFolder(const std::filesystem::path& f) override { real_->syncFolder(f); }
  std::unique_ptr<FileLock> lock(const std::filesystem::path& p) override { return real_->lock(p); }

 private:
  class TestFile final : public File {
   public:
    TestFile(std::unique_ptr<File> real, TestDisk& disk) : real_(std::move(real)), disk_(disk) {}
    std::uint64_t size() override { return real_->size(); }
    std::size_t readAt(std::uint64_t o, std::span<std::uint8_t> b) override {
      if (disk_.failReads > 0) {
        --disk_.failReads;
        throw StoreError("Could not read: The process cannot access the file because it is being used by another process");
      }
      return real_->readAt(o, b);
    }
    void writeAt(std::uint64_t o, std::span<const std::uint8_t> b) override {
      ++disk_.writeCalls;
      if (disk_.failWrites > 0) {
        --disk_.failWrites;
        real_->writeAt(o, b.first(b.size() / 2));
        throw StoreError("Could not write: No space left on device");
      }
      real_->writeAt(o, b);
    }
    void truncate(std::uint64_t l) override { real_->truncate(l); }
    void sync() override { real_->sync(); }

   private:
    std::unique_ptr<File> real_;
    TestDisk& disk_;
  };

  std::unique_ptr<FileSystem> real_ = platformFileSystem();
  std::vector<Kept> held_;
};

// A store over the real disk with the game's adapters, driven by hand.
struct GameStore {
  explicit GameStore(const std::filesystem::path& folder, std::unique_ptr<FileSystem> fs = platformFileSystem()) : store(executor, std::move(fs), console) {
    registerGameAdapters(store.adapters());
    store.init(folder);
  }

  // Opens the box "Game"; the failure text, if any, lands in `failure`.
  std::shared_ptr<Box> open() {
    std::shared_ptr<Box> opened;
    failure.reset();
    store.openBox<GameContent>("Game", [&](std::shared_ptr<Box> box, const std::optional<std::string>& f) {
      opened = std::move(box);
      failure = f;
    });
    executor.runAll();
    return opened;
  }

  ManualExecutor executor;
  std::ostringstream console;
  BoxStore store;
  std::optional<std::string> failure;
};

inline GameContent record(const std::string& name, std::int64_t day = 1) {
  GameContent r = GameContent::newGame(name);
  r.day = day;
  return r;
}

inline Value value(const GameContent& r) { return Value::custom(r); }

// The frame the game writes for `r` under `key`.
inline Bytes gameFrame(const std::string& key, const GameContent& r) {
  AdapterRegistry registry;
  registerGameAdapters(registry);
  ByteWriter out;
  encodeFrameOf(out, Key{key}, r, registry);
  return out.bytes();
}

// The record an open box holds under `key`, if any.
inline std::optional<GameContent> readGame(const Box& box, const std::string& key) {
  const Value* v = box.get(Key{key});
  return v ? std::optional(*v->as<GameContent>()) : std::nullopt;
}

// Every sound frame of a file of records, in file order.
inline std::vector<std::pair<Key, GameContent>> gameFrames(const Bytes& file) {
  AdapterRegistry registry;
  registerGameAdapters(registry);
  std::vector<std::pair<Key, GameContent>> frames;
  readLog(file, registry, [&](DecodedFrame&& f, std::uint64_t) { frames.emplace_back(f.key, *f.value->as<GameContent>()); });
  return frames;
}

}  // namespace orvanta::testing
