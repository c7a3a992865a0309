/*
 * Checks the box against the bytes it leaves on disk: tests put values through a store, or write a
 * data file by hand, then compare the values read back, the file contents and the console lines.
 * Puts and closes only queue work, so a test drains the executor before it looks at the file.
 * Files are built with the same frame encoder the box's format uses, which lets most checks
 * compare whole files byte for byte. A box is closed before another store opens its folder,
 * because the lock file would turn the second one away.
 */
#include "box.h"

#include <gtest/gtest.h>

#include "frame.h"
#include "store_test_support.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;

class BoxTest : public ::testing::Test {
 protected:
  BoxFiles files() const { return BoxFiles::of(folder.path(), "Game"); }

  // Puts and waits for the write, expecting it to succeed.
  void save(GameStore& store, Box& box, const std::string& key, const GameContent& r) {
    // Two layers tell three outcomes apart: an empty outer optional means the callback never ran,
    // an empty inner one means success, and a string inside is the reason for a failure.
    std::optional<std::optional<std::string>> result;
    box.put(Key{key}, value(r), [&](const std::optional<std::string>& failure) { result = failure; });
    store.executor.runAll();
    ASSERT_TRUE(result) << "the write never finished";
    EXPECT_EQ(*result, std::nullopt);
  }

  // The close is only a queued step; draining the executor is what releases the files and deletes
  // the lock file.
  static void close(GameStore& store, Box& box) {
    box.close();
    store.executor.runAll();
  }

  TempFolder folder;
};

TEST_F(BoxTest, FirstOpenCreatesAnEmptyDataFileAndTheLockFile) {
  GameStore store(folder.path());
  auto box = store.open();
  ASSERT_TRUE(box) << *store.failure;
  EXPECT_EQ(box->size(), 0U);
  EXPECT_EQ(files().data.filename(), "game.save");
  EXPECT_EQ(files().compaction.filename(), "game.savec");
  EXPECT_TRUE(std::filesystem::exists(files().data));
  EXPECT_EQ(std::filesystem::file_size(files().data), 0U);
  EXPECT_TRUE(std::filesystem::exists(files().lock));

  close(store, *box);
  EXPECT_FALSE(std::filesystem::exists(files().lock)) << "an orderly close deletes the lock file";
  EXPECT_TRUE(store.console.str().empty());
}

TEST_F(BoxTest, APutIsVisibleAtOnceAndOnDiskOnlyWhenReported) {
  GameStore store(folder.path());
  auto box = store.open();
  ASSERT_TRUE(box);
  bool done = false;
  box->put(Key{"0"}, value(record("Ann")), [&](const std::optional<std::string>& failure) {
    EXPECT_FALSE(failure);
    // Read inside the callback, so the whole frame must already be in the file when completion is
    // reported, not merely by the time the executor is empty.
    EXPECT_EQ(readFile(files().data), gameFrame("0", record("Ann"))) << "complete means written";
    done = true;
  });
  EXPECT_EQ(readGame(*box, "0"), record("Ann")) << "before any file work";
  // The put has changed memory but its write is still queued, so the file has not grown.
  EXPECT_EQ(std::filesystem::file_size(files().data), 0U);
  store.executor.runAll();
  EXPECT_TRUE(done);
}

TEST_F(BoxTest, WritesReachTheFileInTheOrderIssued) {
  GameStore store(folder.path());
  auto box = store.open();
  ASSERT_TRUE(box);
  std::vector<int> finished;
  for (int i = 0; i < 4; ++i) {
    // The keys alternate 0, 1, 0, 1, so the last two writes supersede the first two. All four
    // frames must still be in the file, since two superseded frames are far too few to start a
    // compaction.
    box->put(Key{std::to_string(i % 2)}, value(record("P", i)), [&finished, i](const auto&) { finished.push_back(i); });
  }
  store.executor.runAll();
  EXPECT_EQ(finished, (std::vector<int>{0, 1, 2, 3}));
  Bytes expected;
  for (int i = 0; i < 4; ++i) {
    const Bytes f = gameFrame(std::to_string(i % 2), record("P", i));
    expected.insert(expected.end(), f.begin(), f.end());
  }
  EXPECT_EQ(readFile(files().data), expected);
}

TEST_F(BoxTest, ABatchIsOneAppendAndOpenIsShared) {
  auto disk = std::make_unique<TestDisk>();
  TestDisk& counted = *disk;
  GameStore store(folder.path(), std::move(disk));
  std::shared_ptr<Box> first, second;
  store.store.openBox<GameContent>("Game", [&](auto box, const auto&) { first = box; });
  // Asked for before the executor has run, so this request joins the waiting list of the first
  // instead of opening the files a second time. The store.open() below takes the other path,
  // through the map of open boxes.
  store.store.openBox<GameContent>("Game", [&](auto box, const auto&) { second = box; });
  store.executor.runAll();
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second) << "an open asked for while opening waits for the first";
  EXPECT_EQ(store.open(), first) << "an open box is handed back";

  // Counted from here, so that write calls made while opening do not matter.
  const int before = counted.writeCalls;
  first->putAll({{Key{"0"}, value(record("A"))}, {Key{"1"}, value(record("B"))}});
  store.executor.runAll();
  EXPECT_EQ(counted.writeCalls - before, 1) << "two frames, one write call";
  Bytes expected = gameFrame("0", record("A"));
  const Bytes b = gameFrame("1", record("B"));
  expected.insert(expected.end(), b.begin(), b.end());
  EXPECT_EQ(readFile(files().data), expected);
}

TEST_F(BoxTest, ReopeningYieldsTheNewestValueAndCountsSupersededFrames) {
  {
    GameStore store(folder.path());
    auto box = store.open();
    for (int day = 1; day <= 3; ++day) save(store, *box, "0", record("Ann", day));
    EXPECT_EQ(box->supersededCount(), 2U);
    close(store, *box);
  }
  GameStore store(folder.path());
  auto box = store.open();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size(), 1U);
  EXPECT_EQ(readGame(*box, "0"), record("Ann", 3));
  EXPECT_EQ(box->supersededCount(), 2U);
  // All three frames are still there. The day takes the same number of bytes whatever its value,
  // so one frame's size stands for each of them.
  EXPECT_EQ(std::filesystem::file_size(files().data), 3 * gameFrame("0", record("Ann")).size());
}

TEST_F(BoxTest, DeletionFramesInTheFileRemoveTheirKey) {
  AdapterRegistry registry;
  ByteWriter deletion;
  // A null value makes a deletion frame, which carries just the key; with no value to encode, an
  // empty registry is enough.
  encodeFrame(deletion, Key{"0"}, nullptr, registry);
  Bytes file = gameFrame("0", record("Ann"));
  file.insert(file.end(), deletion.bytes().begin(), deletion.bytes().end());
  const Bytes again = gameFrame("1", record("Bo"));
  file.insert(file.end(), again.begin(), again.end());
  writeFile(files().data, file);

  GameStore store(folder.path());
  auto box = store.open();
  ASSERT_TRUE(box);
  EXPECT_FALSE(readGame(*box, "0"));
  EXPECT_EQ(readGame(*box, "1"), record("Bo"));
  // Only the first frame of key 0 counts as superseded. The deletion frame that replaced it is not
  // counted, though it holds no live value.
  EXPECT_EQ(box->supersededCount(), 1U);
}

// A file of four frames, as the game left it.
struct FourFrames {
  Bytes file;
  // Running totals, so a frame is whole in a cut file exactly when its end is not past the cut.
  std::vector<std::size_t> ends;  // where each frame ends
  std::vector<std::pair<std::string, GameContent>> saves;
};

TEST_F(BoxTest, ACutAtEveryOffsetKeepsExactlyTheFramesBeforeIt) {
  FourFrames f;
  f.saves = {{"0", record("Ann", 1)}, {"1", record("Bo", 1)}, {"0", record("Ann", 2)}, {"2", record("Cy", 7)}};
  for (const auto& [key, r] : f.saves) {
    const Bytes b = gameFrame(key, r);
    f.file.insert(f.file.end(), b.begin(), b.end());
    f.ends.push_back(f.file.size());
  }
  // Both ends are included: cut 0 gives an empty file and the last cut gives the undamaged one,
  // and neither needs a repair.
  for (std::size_t cut = 0; cut <= f.file.size(); ++cut) {
    writeFile(files().data, Bytes(f.file.begin(), f.file.begin() + static_cast<std::ptrdiff_t>(cut)));
    GameStore store(folder.path());
    auto box = store.open();
    ASSERT_TRUE(box) << "cut at " << cut << ": " << *store.failure;

    std::map<std::string, GameContent> expected;
    std::size_t kept = 0;
    // Replays the whole frames in order. A cut inside the third frame leaves key 0 at day 1; once
    // that frame is whole, its day 2 replaces it while the number of keys stays at two.
    for (std::size_t i = 0; i < f.ends.size() && f.ends[i] <= cut; ++i) {
      expected.insert_or_assign(f.saves[i].first, f.saves[i].second);
      kept = f.ends[i];
    }
    EXPECT_EQ(box->size(), expected.size()) << "cut at " << cut;
    for (const auto& [key, r] : expected) EXPECT_EQ(readGame(*box, key), r) << "cut at " << cut;
    EXPECT_EQ(std::filesystem::file_size(files().data), kept) << "cut at " << cut;
    // A cut that falls exactly on a frame's end loses nothing, so the recovery line is expected
    // only when part of a frame had to be dropped.
    EXPECT_EQ(store.console.str(), kept == cut ? "" : "Recovering corrupted box.\n") << "cut at " << cut;
    close(store, *box);
  }
}

TEST_F(BoxTest, AFlippedByteDropsItsFrameAndEveryFrameAfter) {
  const std::vector<std::pair<std::string, GameContent>> saves = {{"0", record("Ann", 1)}, {"1", record("Bo", 4)}, {"2", record("Cy", 9)}};
  Bytes file;
  std::vector<std::size_t> starts;
  for (const auto& [key, r] : saves) {
    starts.push_back(file.size());
    const Bytes b = gameFrame(key, r);
    file.insert(file.end(), b.begin(), b.end());
  }
  for (std::size_t at = 0; at < file.size(); ++at) {
    Bytes damaged = file;
    // XOR with a nonzero mask changes the byte whatever it held, so no round tests an undamaged
    // file by accident.
    damaged[at] ^= 0x5A;
    writeFile(files().data, damaged);
    GameStore store(folder.path());
    auto box = store.open();
    ASSERT_TRUE(box) << "byte " << at << ": " << *store.failure;
    // Finds the frame that holds the damaged byte. With starts at 0, 40 and 79, byte 40 gives
    // upper_bound index 2, less one is frame 1. As the three keys differ, that index is also the
    // number of keys that survive.
    const std::size_t hit = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
    EXPECT_EQ(box->size(), hit) << "byte " << at;
    for (std::size_t i = 0; i < hit; ++i) EXPECT_EQ(readGame(*box, saves[i].first), saves[i].second) << "byte " << at;
    EXPECT_EQ(std::filesystem::file_size(files().data), starts[hit]) << "byte " << at;
    close(store, *box);
  }
}

// Unlike a torn or damaged frame, these frames have a correct checksum, so the box must not treat
// them as a broken tail and cut them off: it refuses to open instead.
TEST_F(BoxTest, BadContentFailsTheOpenAndLeavesTheFileAlone) {
  // A record frame without field 6, sealed with a matching length and checksum.
  Bytes inner = [&] {
    const Bytes whole = gameFrame("0", record("Ann"));
    // Drops the four bytes of length in front and the four of checksum behind, which sealed adds
    // again after the edit.
    return Bytes(whole.begin() + 4, whole.end() - 4);
  }();
  const std::ptrdiff_t dayAt = 3 + 2 + 9 + 2 + 3;  // key, tag and count, name "Ann", no difficulty, stage
  // Confirms that the sum above lands on field number 6, at offset 19. If the encoding changes,
  // the test stops here instead of cutting out the wrong ten bytes.
  ASSERT_EQ(inner[static_cast<std::size_t>(dayAt)], 6);
  inner.erase(inner.begin() + dayAt, inner.begin() + dayAt + 10);
  // Offsets 0 to 2 hold the key and 3 the tag, so 4 is the count. It must match the fields left,
  // or the frame would fail for a different reason than the missing day.
  inner[4] = 10;  // the field count
  const Bytes withoutDay = sealed(inner);

  const struct {
    const char* what;
    Bytes file;
    const char* message;
  } cases[] = {
      {"a record without its day", withoutDay, "Cannot read the saved game: field 6 (day) is missing."},
      {"a value that is no record", [] {
         ByteWriter out;
         const Value text = Value::text("not a game");
         // Plain text decodes without an adapter, so this frame gets past decoding and is turned
         // away by the box's own type check.
         encodeFrame(out, Key{"0"}, &text, AdapterRegistry{});
         return out.bytes();
       }(),
       "Cannot open the box Game: the value under the key \"0\" is not of type orvanta::GameContent."},
  };
  for (const auto& c : cases) {
    // A good frame comes first, so the test also shows that a failure further on leaves the whole
    // file as it was, not just the bad part.
    Bytes file = gameFrame("1", record("Bo"));
    file.insert(file.end(), c.file.begin(), c.file.end());
    writeFile(files().data, file);
    GameStore store(folder.path());
    EXPECT_FALSE(store.open()) << c.what;
    EXPECT_EQ(store.failure, c.message) << c.what;
    EXPECT_EQ(readFile(files().data), file) << c.what << ": nothing is cut or changed";
    // A lock left behind by the failed open would fail the retry too, but as "in use".
    EXPECT_FALSE(store.open()) << c.what;
    EXPECT_EQ(store.failure, c.message) << c.what << ": the lock was released, so a retry fails the same way";
  }
}

TEST_F(BoxTest, AFolderWithOnlyTheCompactionFileOpensFromIt) {
  std::filesystem::create_directories(folder.path());
  // With no data file present, the compaction file is the only copy of the save, and it must end
  // up under the data file's name.
  writeFile(files().compaction, gameFrame("0", record("Ann", 5)));
  GameStore store(folder.path());
  auto box = store.open();
  ASSERT_TRUE(box);
  EXPECT_EQ(readGame(*box, "0"), record("Ann", 5));
  EXPECT_EQ(store.console.str(), "Restoring compacted file.\n");
  EXPECT_TRUE(std::filesystem::exists(files().data));
  EXPECT_FALSE(std::filesystem::exists(files().compaction));
}

TEST_F(BoxTest, AStaleCompactionFileBesideTheDataFileIsDeleted) {
  writeFile(files().data, gameFrame("0", record("Ann", 2)));
  // Given an older day than the data file, so the value read back shows which of the two was used.
  writeFile(files().compaction, gameFrame("0", record("Ann", 1)));
  GameStore store(folder.path());
  auto box = store.open();
  ASSERT_TRUE(box);
  EXPECT_EQ(readGame(*box, "0"), record("Ann", 2));
  EXPECT_FALSE(std::filesystem::exists(files().compaction));
  EXPECT_TRUE(store.console.str().empty());
}

TEST_F(BoxTest, TheWriteThatSupersedesTheSixtyFirstFrameCompacts) {
  GameStore store(folder.path());
  auto box = store.open();
  ASSERT_TRUE(box);
  for (const char* key : {"0", "1", "2"}) save(store, *box, key, record(key));
  // Each of these saves supersedes the previous frame of key 1, the first of them the frame from
  // the loop above. That makes 63 frames, 60 of them superseded, and the limit must be exceeded,
  // not just reached.
  for (int day = 1; day <= 60; ++day) save(store, *box, "1", record("1", day));
  EXPECT_EQ(box->supersededCount(), 60U) << "not yet";
  EXPECT_EQ(std::filesystem::file_size(files().data), 63 * gameFrame("1", record("1")).size());

  // The 61st superseded frame passes both limits, as 61 is also more than 0.15 of three keys. save
  // drains the executor, so the compaction queued after the write has finished when it returns.
  save(store, *box, "2", record("2", 61));
  EXPECT_EQ(box->supersededCount(), 0U);
  Bytes expected = gameFrame("0", record("0"));
  for (const Bytes& b : {gameFrame("1", record("1", 60)), gameFrame("2", record("2", 61))}) expected.insert(expected.end(), b.begin(), b.end());
  EXPECT_EQ(readFile(files().data), expected) << "one frame per slot, in file order";
  EXPECT_FALSE(std::filesystem::exists(files().compaction));

  // The compacted file is much shorter than the old one, so an append at the old offset would land
  // far past its end and the reopen below would not find this value.
  save(store, *box, "0", record("0", 99));  // writes after a compaction land at the new end
  close(store, *box);
  GameStore again(folder.path());
  auto reopened = again.open();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(readGame(*reopened, "0"), record("0", 99));
  EXPECT_EQ(readGame(*reopened, "1"), record("1", 60));
  EXPECT_EQ(readGame(*reopened, "2"), record("2", 61));
  // Counted afresh from the file: the compacted frame of key 0, replaced by the save after it.
  EXPECT_EQ(reopened->supersededCount(), 1U);
  EXPECT_TRUE(again.console.str().empty());
}

// Past 60 superseded frames, compaction waits until they are more than 15 % of the live
// keys: 61 of 406 is just over, 61 of 407 just under.
TEST_F(BoxTest, CompactionStartsAboveFifteenPercentOfTheLiveKeys) {
  const struct {
    int live;
    std::size_t superseded;  // after the second batch
    // At 406 keys the threshold is 60.9, so 61 superseded frames compact down to one frame per
    // key. At 407 it is 61.05, so nothing is compacted and all 468 frames stay.
    std::size_t frames;      // in the file
  } cases[] = {{406, 0, 406}, {407, 61, 407 + 61}};
  for (const auto& [live, superseded, frameCount] : cases) {
    TempFolder own;
    GameStore store(own.path());
    auto box = store.open();
    ASSERT_TRUE(box);
    std::vector<std::pair<Key, Value>> all, again;
    for (int k = 0; k < live; ++k) all.emplace_back(Key{std::to_string(k)}, value(record("P", 1)));
    // Rewrites the first 61 keys as a single write, so the superseded count goes from 0 to 61 in
    // one step and is checked against the limits just once at that size.
    for (int k = 0; k < 61; ++k) again.emplace_back(Key{std::to_string(k)}, value(record("P", 2)));
    box->putAll(std::move(all));
    box->putAll(std::move(again));
    store.executor.runAll();
    const auto frames = gameFrames(readFile(BoxFiles::of(own.path(), "Game").data));
    EXPECT_EQ(box->supersededCount(), superseded) << live << " live keys";
    EXPECT_EQ(frames.size(), frameCount) << live << " live keys";
    close(store, *box);
  }
}

TEST_F(BoxTest, ASecondOpenerIsRefusedWhileTheBoxIsOpen) {
  GameStore first(folder.path());
  auto box = first.open();
  ASSERT_TRUE(box);
  // A separate store knows nothing of the first one's open box, so only the lock file can refuse
  // it, even within one process.
  GameStore second(folder.path());
  EXPECT_FALSE(second.open());
  EXPECT_EQ(second.failure, "The saves are in use by another running copy of the game (lock file " + files().lock.string() + ").");
  close(first, *box);
  // The same store is asked again, which also shows that its failed open left nothing behind to
  // block a retry.
  EXPECT_TRUE(second.open()) << "free again after the close";
}

}  // namespace
}  // namespace orvanta
