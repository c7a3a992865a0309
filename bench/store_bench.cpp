// The save store's costs: checksum, record encoding, a save to the disk, opening a 1 MiB
// box and compacting it. Files go to the system's temporary folder, on its real disk, so
// the numbers include the flushes a player's save pays for.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "store/box_store.h"
#include "store/crc32.h"
#include "store/frame.h"
#include "store/game_adapters.h"
#include "store/manual_executor.h"
#include "store/save_repo.h"

namespace {

using namespace orvanta;

// A temporary folder that lives as long as the object and is deleted with everything in it. The
// benchmarks declare it before any store or file handle, so it is destroyed after them and nothing
// still holds a file in it.
class Scratch {
 public:
  Scratch() {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string of our
    // own.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Scratch() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

GameContent typicalRecord() {
  GameContent r = GameContent::newGame("Ann");
  r.difficulty = Difficulty::real;
  r.savePosition = 1;
  r.day = 17;
  r.stage = GameStage::tower;
  r.blocks.set(6, 2);
  r.money = 23.5;
  return r;
}

// The generator's seed is fixed, so each run, and both checksum benchmarks, work on the same
// bytes.
std::vector<std::uint8_t> randomBytes(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  std::mt19937 random(1);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

void Crc32Ours(benchmark::State& state) {
  const auto bytes = randomBytes(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(crc32(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(Crc32Ours)->Arg(318)->Arg(1 << 20);

void Crc32Zlib(benchmark::State& state) {
  const auto bytes = randomBytes(static_cast<std::size_t>(state.range(0)));
  // The leading :: picks zlib's function over the orvanta one of the same name; 0L is the value
  // zlib starts a checksum from.
  for (auto _ : state) benchmark::DoNotOptimize(::crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(Crc32Zlib)->Arg(318)->Arg(1 << 20);

void EncodeRecord(benchmark::State& state) {
  AdapterRegistry registry;
  registerGameAdapters(registry);
  const Value record = Value::custom(typicalRecord());
  const Key key{"1"};
  for (auto _ : state) {
    // A new writer each round keeps the output from piling up across iterations; the growth of its
    // buffer is part of the measured cost.
    ByteWriter out;
    benchmark::DoNotOptimize(encodeFrame(out, key, &record, registry));
  }
}
BENCHMARK(EncodeRecord);

void DecodeRecord(benchmark::State& state) {
  AdapterRegistry registry;
  registerGameAdapters(registry);
  const Value record = Value::custom(typicalRecord());
  ByteWriter out;
  encodeFrame(out, Key{"1"}, &record, registry);
  for (auto _ : state) benchmark::DoNotOptimize(decodeFrame(out.bytes(), 0, registry));
}
BENCHMARK(DecodeRecord);

// From saveGame to the write reported complete, its bytes flushed to the disk.
void SaveGameToDisk(benchmark::State& state) {
  Scratch scratch;
  ManualExecutor executor;
  std::ostringstream console;
  SaveRepo repo(executor, platformFileSystem(), console);
  repo.init(scratch.path());
  // Runs the work that init queued before the loop starts, so it is not counted as part of a save.
  executor.runAll();
  GameContent record = typicalRecord();
  for (auto _ : state) {
    ++record.day;
    repo.saveGame(1, record);
    executor.runAll();
  }
  // A failed write would otherwise pass for a fast one, so the result is reported as an error.
  if (repo.status().lastWriteFailure) state.SkipWithError(repo.status().lastWriteFailure->c_str());
}
BENCHMARK(SaveGameToDisk)->Unit(benchmark::kMicrosecond);

// A data file of about 1 MiB of record frames: `keys` live keys, the rest superseded.
std::vector<std::uint8_t> megabyteOfFrames(int keys) {
  AdapterRegistry registry;
  registerGameAdapters(registry);
  ByteWriter out;
  GameContent record = typicalRecord();
  // The size is checked before each frame, so the file ends at 1 MiB or less than one frame beyond
  // it.
  for (int i = 0; out.size() < (1U << 20); ++i) {
    record.day = i;
    // With keys = 3 the keys run 0, 1, 2, 0, 1, 2 and so on, so only the last three frames are
    // live.
    encodeFrameOf(out, Key{std::to_string(i % keys)}, record, registry);
  }
  return out.bytes();
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // The stream is a temporary, closed at the end of the statement, so the whole file is written
  // out before the caller goes on.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A store with the executor and console it runs on. Those two are declared before the store
// because its constructor takes them, and so they also outlive it.
struct OpenStore {
  explicit OpenStore(const std::filesystem::path& folder) : store(executor, platformFileSystem(), console) {
    registerGameAdapters(store.adapters());
    store.init(folder);
  }
  std::shared_ptr<Box> open() {
    std::shared_ptr<Box> opened;
    store.openBox<GameContent>("Game", [&](std::shared_ptr<Box> box, const auto&) { opened = std::move(box); });
    // The callback writes to the local variable above, so it has to run before this function
    // returns. If it delivers no box, the result is null.
    executor.runAll();
    return opened;
  }
  ManualExecutor executor;
  std::ostringstream console;
  BoxStore store;
};

void OpenMegabyteBox(benchmark::State& state) {
  Scratch scratch;
  const auto file = megabyteOfFrames(3);
  writeBytes(BoxFiles::of(scratch.path(), "Game").data, file);
  for (auto _ : state) {
    // A fresh store each round, so the box is read from the file again instead of being found
    // already open.
    OpenStore s(scratch.path());
    auto box = s.open();
    if (!box) state.SkipWithError("open failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(OpenMegabyteBox)->Unit(benchmark::kMillisecond);

// Compaction of a file of about 1 MiB of live frames (one key each) followed by enough
// superseded frames to trigger it: it copies the 1 MiB, flushes, renames and flushes the
// folder.
void CompactMegabyte(benchmark::State& state) {
  Scratch scratch;
  const BoxFiles files = BoxFiles::of(scratch.path(), "Game");
  auto file = megabyteOfFrames(1 << 30);  // every frame its own key
  {
    AdapterRegistry registry;
    registerGameAdapters(registry);
    ByteWriter superseded;
    // The frame encoded here to learn its length is also the first superseded one. If frames were
    // 300 bytes and the file 1,048,800, live would be 3,497 and the loop below would add 699 more,
    // 700 in all.
    const std::size_t live = file.size() / encodeFrameOf(superseded, Key{"0"}, typicalRecord(), registry) + 1;
    for (std::size_t i = 0; i < live / 5; ++i) encodeFrameOf(superseded, Key{"0"}, typicalRecord(), registry);
    file.insert(file.end(), superseded.bytes().begin(), superseded.bytes().end());
  }
  std::uint64_t copied = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Compaction shrank the file in the previous round, so the full one is put back first.
    writeBytes(files.data, file);
    OpenStore s(scratch.path());
    auto box = s.open();
    box->put(Key{"0"}, Value::custom(typicalRecord()));
    s.executor.runOne();  // the write; the compaction it triggers is the next step
    state.ResumeTiming();
    s.executor.runOne();
    state.PauseTiming();
    copied = std::filesystem::file_size(files.data);
    // A compaction that ran leaves a smaller file and no superseded frames; otherwise the timed
    // step was something else.
    if (copied >= file.size() || box->supersededCount() != 0) state.SkipWithError("no compaction ran");
    box.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_copied"] = static_cast<double>(copied);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * copied));
}
BENCHMARK(CompactMegabyte)->Unit(benchmark::kMillisecond);

// The same number of bytes copied the plain way, with the same flushes and rename.
void PlainCopyMegabyte(benchmark::State& state) {
  Scratch scratch;
  const auto source = scratch.path() / "source";
  const auto target = scratch.path() / "target";
  const auto bytes = megabyteOfFrames(1 << 30);
  auto fs = platformFileSystem();
  std::vector<std::uint8_t> chunk(64000);
  for (auto _ : state) {
    state.PauseTiming();
    writeBytes(source, bytes);
    state.ResumeTiming();
    auto in = fs->open(source, FileSystem::Mode::read);
    auto out = fs->open(scratch.path() / "copy", FileSystem::Mode::truncate);
    std::uint64_t at = 0;
    // readAt returns 0 at the end of the file, which stops the loop. The last chunk is usually
    // short, hence first(n): 1,048,576 bytes would take 16 full chunks and one of 24,576.
    for (std::size_t n; (n = in->readAt(at, chunk)) > 0; at += n) out->writeAt(at, std::span(chunk).first(n));
    // The data is flushed before the rename, so the target name cannot come to stand for contents
    // not yet on the disk; the folder flush afterwards does the same for the rename itself.
    out->sync();
    out.reset();
    in.reset();
    fs->rename(scratch.path() / "copy", target);
    fs->syncFolder(scratch.path());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(PlainCopyMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
