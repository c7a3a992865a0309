#include "box.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include <engine/runtime/executor.h>

#include "frame.h"
#include "frame_log.h"
#include "store_error.h"

namespace orvanta {
namespace {

constexpr std::size_t copyChunk = 64000;

std::string lowerCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

BoxFiles BoxFiles::of(const std::filesystem::path& folder, const std::string& boxName) {
  const std::string stem = lowerCase(boxName);
  const std::string data = stem + dataExtension;
  return {folder, folder / data, folder / (data + "c"), folder / (stem + ".lock")};
}

Box::Box(const BoxContext& context, std::string name, BoxFiles files, BoxValueType type)
    : context_(context), name_(std::move(name)), files_(std::move(files)), type_(std::move(type)) {}

Box::~Box() = default;

std::shared_ptr<Box> Box::open(const BoxContext& context, const std::string& name, const std::filesystem::path& folder, BoxValueType type) {
  std::shared_ptr<Box> box(new Box(context, name, BoxFiles::of(folder, name), std::move(type)));
  box->load();
  return box;
}

void Box::load() {
  FileSystem& fs = context_.fs;
  fs.createFolders(files_.folder);
  // The lock comes first: a second copy of the game must not touch the files at all.
  lock_ = fs.lock(files_.lock);

  if (fs.exists(files_.data)) {
    fs.remove(files_.compaction);  // a compaction that never finished; the data file is whole
  } else if (fs.exists(files_.compaction)) {
    context_.console << "Restoring compacted file." << std::endl;
    fs.rename(files_.compaction, files_.data);
    fs.syncFolder(files_.folder);
  } else {
    fs.open(files_.data, FileSystem::Mode::create);
    fs.syncFolder(files_.folder);
  }
  data_ = fs.open(files_.data, FileSystem::Mode::readWrite);

  const std::vector<std::uint8_t> bytes = readWholeFile(*data_);
  const std::uint64_t sound = readLog(bytes, context_.registry, [this](DecodedFrame&& frame, std::uint64_t offset) {
    const bool present = values_.contains(frame.key);
    if (!frame.value) {
      if (present) ++superseded_;
      values_.erase(frame.key);
      frames_.erase(frame.key);
      return;
    }
    if (!type_.accepts(*frame.value)) {
      throw StoreError("Cannot open the box " + name_ + ": the value under the key " + describeKey(frame.key) + " is not of type " + type_.name + ".");
    }
    if (present) ++superseded_;
    frames_.insert_or_assign(frame.key, FrameAt{offset, frame.length});
    values_.insert_or_assign(std::move(frame.key), std::move(*frame.value));
  });
  if (sound < bytes.size()) {
    context_.console << "Recovering corrupted box." << std::endl;
    data_->truncate(sound);
    data_->sync();
  }
  writeOffset_ = sound;
}

const Value* Box::get(const Key& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::vector<Key> Box::keys() const {
  std::vector<Key> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void Box::put(const Key& key, Value value, Completion done) {
  std::vector<std::pair<Key, Value>> entries;
  entries.emplace_back(key, std::move(value));
  putAll(std::move(entries), std::move(done));
}

void Box::putAll(std::vector<std::pair<Key, Value>> entries, Completion done) {
  if (closing_) throw StoreError("The box " + name_ + " is closed.");
  Write write{.id = nextWriteId_++, .keys = {}, .lengths = {}, .previous = {}, .frames = {}, .done = std::move(done)};
  // Encode first: a value that cannot be written changes nothing.
  for (const auto& [key, value] : entries) {
    if (!type_.accepts(value)) throw StoreError("Cannot put into the box " + name_ + ": the value is not of type " + type_.name + ".");
    write.lengths.push_back(encodeFrame(write.frames, key, &value, context_.registry));
  }
  for (auto& [key, value] : entries) {
    const auto it = values_.find(key);
    write.previous.push_back(it == values_.end() ? std::nullopt : std::optional<Value>(std::move(it->second)));
    write.keys.push_back(key);
    lastWrite_.insert_or_assign(key, write.id);
    values_.insert_or_assign(std::move(key), std::move(value));
  }
  enqueue(std::move(write));
}

void Box::close(Completion done) {
  if (closing_) throw StoreError("The box " + name_ + " is closed.");
  closing_ = true;
  enqueue(Close{std::move(done)});
}

void Box::enqueue(Step step) {
  queue_.push_back(std::move(step));
  schedule();
}

void Box::schedule() {
  if (stepPosted_ || keeping_ || queue_.empty()) return;
  stepPosted_ = true;
  context_.executor.post([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->runNext();
  });
}

void Box::runNext() {
  stepPosted_ = false;
  Step step = std::move(queue_.front());
  queue_.pop_front();
  if (auto* write = std::get_if<Write>(&step)) {
    runWrite(*write);
  } else if (std::holds_alternative<Compact>(step)) {
    runCompact();
  } else {
    runClose(std::get<Close>(step));
  }
  schedule();
}

void Box::runWrite(Write& write) {
  std::optional<std::string> failure = broken_;
  if (!failure) {
    try {
      data_->writeAt(writeOffset_, write.frames.span());
      data_->sync();
    } catch (const StoreError& error) {
      failure = error.what();
      // Leave no half frame behind for the next write to land after.
      try {
        data_->truncate(writeOffset_);
      } catch (const StoreError&) {
        // The next write starts at the same offset and overwrites the remains.
      }
    }
  }
  if (failure) {
    finishWrite(write, failure);
    return;
  }
  keeping_ = std::move(write);
  context_.fs.whenKept(context_.executor, [weak = weak_from_this()](const std::optional<std::string>& refused) {
    if (auto self = weak.lock()) self->kept(refused);
  });
}

void Box::kept(const std::optional<std::string>& failure) {
  Write write = std::move(*keeping_);
  keeping_.reset();
  if (failure) {
    // What was kept ends before this write: the file goes back to that, so that the next
    // write lands where this one began and nothing kept later carries this one's frames.
    try {
      data_->truncate(writeOffset_);
    } catch (const StoreError&) {
      // The next write starts at the same offset and overwrites the remains.
    }
  }
  finishWrite(write, failure);
  schedule();
}

void Box::finishWrite(Write& write, const std::optional<std::string>& failure) {
  if (failure) {
    rollBack(write);
  } else {
    std::uint64_t offset = writeOffset_;
    for (std::size_t i = 0; i < write.keys.size(); ++i) {
      const auto [it, added] = frames_.insert_or_assign(write.keys[i], FrameAt{offset, write.lengths[i]});
      if (!added) ++superseded_;
      offset += write.lengths[i];
    }
    writeOffset_ = offset;
  }
  for (const Key& key : write.keys) {
    const auto it = lastWrite_.find(key);
    if (it != lastWrite_.end() && it->second == write.id) lastWrite_.erase(it);
  }
  if (!failure && !closing_ && !compactionQueued_ && needsCompaction()) {
    compactionQueued_ = true;
    queue_.emplace_back(std::in_place_type<Compact>);
  }
  if (write.done) write.done(failure);
}

void Box::rollBack(Write& write) {
  // Undo newest first, so a key put twice in one batch ends at its value from before.
  for (std::size_t i = write.keys.size(); i-- > 0;) {
    const Key& key = write.keys[i];
    const auto last = lastWrite_.find(key);
    if (last == lastWrite_.end() || last->second != write.id) continue;  // a later put owns it now
    if (write.previous[i]) {
      values_.insert_or_assign(key, *write.previous[i]);
    } else {
      values_.erase(key);
    }
  }
  // A later queued write of the same key remembered our value as the one to go back to;
  // since ours never reached the file, it must go back to what we replaced instead.
  for (std::size_t i = 0; i < write.keys.size(); ++i) {
    const Key& key = write.keys[i];
    if (std::find(write.keys.begin(), write.keys.begin() + static_cast<std::ptrdiff_t>(i), key) != write.keys.begin() + static_cast<std::ptrdiff_t>(i)) continue;
    for (Step& step : queue_) {
      auto* later = std::get_if<Write>(&step);
      if (!later) continue;
      const auto at = std::find(later->keys.begin(), later->keys.end(), key);
      if (at == later->keys.end()) continue;
      later->previous[static_cast<std::size_t>(at - later->keys.begin())] = write.previous[i];
      break;
    }
  }
}

bool Box::needsCompaction() const {
  if (superseded_ <= 60) return false;
  return frames_.empty() || static_cast<double>(superseded_) / static_cast<double>(frames_.size()) > 0.15;
}

void Box::runCompact() {
  compactionQueued_ = false;
  if (broken_) return;
  FileSystem& fs = context_.fs;
  try {
    auto target = fs.open(files_.compaction, FileSystem::Mode::truncate);
    copyFrames(*target);
    target->sync();
  } catch (const StoreError&) {
    // The data file is untouched; try to tidy up, else the next open deletes the copy.
    try {
      fs.remove(files_.compaction);
    } catch (const StoreError&) {
    }
    return;
  }

  // Windows cannot rename over an open file, so the data file is closed around the rename.
  data_.reset();
  bool renamed = false;
  try {
    fs.rename(files_.compaction, files_.data);
    renamed = true;
    fs.syncFolder(files_.folder);
  } catch (const StoreError&) {
    // Not renamed: the old data file is still whole. Renamed but not flushed: both files hold
    // the same frames, so whichever the disk keeps is right.
  }
  try {
    data_ = fs.open(files_.data, FileSystem::Mode::readWrite);
  } catch (const StoreError& error) {
    broken_ = std::string("The box ") + name_ + " lost its data file: " + error.what();
    return;
  }
  if (!renamed) return;

  std::vector<std::pair<std::uint64_t, FrameAt*>> order;
  for (auto& [key, at] : frames_) order.emplace_back(at.offset, &at);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::uint64_t offset = 0;
  for (auto& [old, at] : order) {
    at->offset = offset;
    offset += at->length;
  }
  writeOffset_ = offset;
  superseded_ = 0;
}

void Box::copyFrames(File& target) {
  // Runs of frames that lie back to back are copied as one, in chunks.
  std::vector<FrameAt> order;
  order.reserve(frames_.size());
  for (const auto& entry : frames_) order.push_back(entry.second);
  std::sort(order.begin(), order.end(), [](const FrameAt& a, const FrameAt& b) { return a.offset < b.offset; });

  std::vector<std::uint8_t> chunk(copyChunk);
  std::uint64_t written = 0;
  for (std::size_t i = 0; i < order.size();) {
    const std::uint64_t start = order[i].offset;
    std::uint64_t end = start + order[i].length;
    for (++i; i < order.size() && order[i].offset == end; ++i) end += order[i].length;
    for (std::uint64_t at = start; at < end;) {
      const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(copyChunk, end - at));
      const std::size_t got = data_->readAt(at, std::span(chunk).first(want));
      if (got == 0) throw StoreError("Could not compact box: Unexpected EOF.");
      target.writeAt(written, std::span(chunk).first(got));
      written += got;
      at += got;
    }
  }
}

void Box::runClose(Close& close) {
  data_.reset();
  lock_.reset();
  if (close.done) close.done(std::nullopt);
}

}  // namespace orvanta
