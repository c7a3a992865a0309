// Faults that really happen to save files: a disk that refuses a write half way, a file size
// limit, and a second copy of the game holding the box (those two where processes fork).
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "box.h"
#include "frame.h"
#include "store_test_support.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;

class BoxFaults : public ::testing::Test {
 protected:
  BoxFiles files() const { return BoxFiles::of(folder.path(), "Game"); }

  // Reopens the folder and returns what the file holds; the file must need no repair.
  std::map<std::string, GameContent> onDisk() {
    GameStore store(folder.path());
    auto box = store.open();
    EXPECT_TRUE(box) << store.failure.value_or("");
    std::map<std::string, GameContent> out;
    if (!box) return out;
    for (const Key& key : box->keys()) out.emplace(std::get<std::string>(key), *readGame(*box, std::get<std::string>(key)));
    EXPECT_EQ(store.console.str(), "") << "the file was left valid";
    box->close();
    store.executor.runAll();
    return out;
  }

  TempFolder folder;
};

TEST_F(BoxFaults, AFailedWriteRollsBackMemoryAndLeavesTheFileValid) {
  auto disk = std::make_unique<TestDisk>();
  TestDisk& flaky = *disk;
  GameStore store(folder.path(), std::move(disk));
  auto box = store.open();
  ASSERT_TRUE(box);
  box->put(Key{"0"}, value(record("Ann", 1)));
  store.executor.runAll();

  flaky.failWrites = 1;
  std::optional<std::string> failure;
  box->put(Key{"0"}, value(record("Ann", 2)), [&](const auto& f) { failure = f; });
  box->put(Key{"1"}, value(record("Bo", 1)));
  EXPECT_EQ(readGame(*box, "0"), record("Ann", 2)) << "visible until the write fails";
  store.executor.runAll();

  EXPECT_EQ(failure, "Could not write: No space left on device");
  EXPECT_EQ(readGame(*box, "0"), record("Ann", 1)) << "rolled back";
  EXPECT_EQ(readGame(*box, "1"), record("Bo", 1)) << "the write after the failed one still lands";
  box->close();
  store.executor.runAll();
  EXPECT_EQ(onDisk(), (std::map<std::string, GameContent>{{"0", record("Ann", 1)}, {"1", record("Bo", 1)}}));
}

TEST_F(BoxFaults, RollbackSparesKeysThatALaterPutSetAgain) {
  auto disk = std::make_unique<TestDisk>();
  TestDisk& flaky = *disk;
  GameStore store(folder.path(), std::move(disk));
  auto box = store.open();
  ASSERT_TRUE(box);
  box->put(Key{"0"}, value(record("Ann", 1)));
  store.executor.runAll();

  // Both later writes fail: the first must not undo the second's value while the second is
  // queued, and the second must go back to day 1, not to the first's day 2 that never landed.
  flaky.failWrites = 2;
  box->put(Key{"0"}, value(record("Ann", 2)));
  box->put(Key{"0"}, value(record("Ann", 3)));
  ASSERT_TRUE(store.executor.runOne());
  EXPECT_EQ(readGame(*box, "0"), record("Ann", 3));
  store.executor.runAll();
  EXPECT_EQ(readGame(*box, "0"), record("Ann", 1));

  // A failed first write of a new key removes the key again.
  flaky.failWrites = 1;
  box->put(Key{"2"}, value(record("Cy")));
  store.executor.runAll();
  EXPECT_FALSE(readGame(*box, "2"));
}

// Where the files are kept only later (the browser stores them after the write), a write is
// done once they are, and the next waits for it; a write that could not be kept is undone
// as one the disk refused, and the file goes back to what was kept.
TEST_F(BoxFaults, AWriteIsDoneOnlyOnceKeptAndOneThatCouldNotBeIsUndone) {
  auto disk = std::make_unique<TestDisk>();
  TestDisk& slow = *disk;
  GameStore store(folder.path(), std::move(disk));
  auto box = store.open();
  ASSERT_TRUE(box);
  slow.holdKeeping = true;

  std::vector<std::string> done;
  const auto report = [&](const std::string& what) {
    return [&done, what](const std::optional<std::string>& f) { done.push_back(what + ": " + f.value_or("ok")); };
  };
  box->put(Key{"0"}, value(record("Ann", 1)), report("Ann 1"));
  box->put(Key{"1"}, value(record("Bo", 1)), report("Bo 1"));
  store.executor.runAll();
  EXPECT_EQ(done, std::vector<std::string>{}) << "written, not kept yet";
  EXPECT_EQ(slow.writeCalls, 1) << "the second write waits for the first to be kept";
  const auto keptSize = std::filesystem::file_size(files().data);

  slow.keep();
  EXPECT_EQ(done, std::vector<std::string>{"Ann 1: ok"});
  store.executor.runAll();
  EXPECT_EQ(slow.writeCalls, 2);
  EXPECT_GT(std::filesystem::file_size(files().data), keptSize);

  const std::string refused = "The browser could not store the game's files: QuotaExceededError";
  slow.keep(refused);
  EXPECT_EQ(done, (std::vector<std::string>{"Ann 1: ok", "Bo 1: " + refused}));
  EXPECT_FALSE(readGame(*box, "1")) << "rolled back";
  EXPECT_EQ(std::filesystem::file_size(files().data), keptSize) << "back to what was kept";

  box->put(Key{"0"}, value(record("Ann", 2)), report("Ann 2"));
  store.executor.runAll();
  slow.keep();
  EXPECT_EQ(done.back(), "Ann 2: ok");
  box->close();
  store.executor.runAll();
  EXPECT_EQ(slow.heldCount(), 0U);
  EXPECT_EQ(onDisk(), (std::map<std::string, GameContent>{{"0", record("Ann", 2)}}));
}

#ifndef _WIN32
// Runs `child` in a forked process and returns its exit code.
int inChild(const std::function<int()>& child) {
  const pid_t pid = fork();
  if (pid == 0) _exit(child());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(BoxFaults, AWriteBeyondTheFileSizeLimitFailsCleanly) {
  const GameContent first = record("Ann", 1);
  GameContent big = record(std::string(20000, 'x'), 2);
  const int code = inChild([&] {
    signal(SIGXFSZ, SIG_IGN);  // let the write fail with EFBIG instead of killing us
    GameStore store(folder.path());
    auto box = store.open();
    if (!box) return 1;
    box->put(Key{"0"}, value(first));
    store.executor.runAll();
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit previous = limit;
    limit.rlim_cur = std::filesystem::file_size(box->files().data) + 4096;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    std::optional<std::string> failure;
    box->put(Key{"0"}, value(big), [&](const auto& f) { failure = f; });
    store.executor.runAll();
    if (!failure || failure->find("File too large") == std::string::npos) return 3;
    if (readGame(*box, "0") != first) return 4;
    setrlimit(RLIMIT_FSIZE, &previous);
    box->put(Key{"1"}, value(record("Bo")));
    store.executor.runAll();
    return 0;  // ends without closing, like the game
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(onDisk(), (std::map<std::string, GameContent>{{"0", first}, {"1", record("Bo")}}));
}

TEST_F(BoxFaults, AnotherProcessHoldingTheBoxMakesTheOpenFailCleanly) {
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    GameStore store(folder.path());
    auto box = store.open();
    char c = box ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(release[0], &c, 1);
    _exit(0);  // dies holding the lock; the system releases it
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');

  GameStore store(folder.path());
  EXPECT_FALSE(store.open());
  EXPECT_EQ(store.failure, "The saves are in use by another running copy of the game (lock file " + files().lock.string() + ").");

  (void)!::write(release[1], &c, 1);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(store.open()) << "the lock dies with its process";
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}
#endif

// Copies of the game at the lock file, one step at a time: the copy holding the box closes
// it just after a second copy has opened the lock file and before it locks it. A third
// copy may create and lock a new lock file in that moment, or nobody may come. Where the
// open is the lock (Windows), there is no such moment: the second copy is turned away at
// once, since the first still holds the box.
TEST_F(BoxFaults, ALockFileReplacedWhileAnOpenerWaitsToLockItIsLockedAgainAtItsPath) {
  const std::string inUse = "The saves are in use by another running copy of the game (lock file " + files().lock.string() + ").";
  for (const bool thirdCopyComes : {true, false}) {
    SCOPED_TRACE(thirdCopyComes ? "a third copy locks a new file meanwhile" : "nobody else comes");
    GameStore first(folder.path());
    auto held = first.open();
    ASSERT_TRUE(held);
    std::optional<GameStore> third;
    std::shared_ptr<Box> thirds;
    bool played = false;
    GameStore second(folder.path(), platformFileSystem([&] {
      if (std::exchange(played, true)) return;
      held->close();
      first.executor.runAll();
      if (thirdCopyComes) {
        third.emplace(folder.path());
        thirds = third->open();
      }
    }));
    auto seconds = second.open();
    if (!played) {
      EXPECT_FALSE(seconds) << "two copies hold the box";
      EXPECT_EQ(second.failure, inUse);
      held->close();
      first.executor.runAll();
    } else if (thirdCopyComes) {
      ASSERT_TRUE(thirds) << third->failure.value_or("");
      EXPECT_FALSE(seconds) << "two copies hold the box";
      EXPECT_EQ(second.failure, inUse);
      thirds->close();
      third->executor.runAll();
    } else {
      ASSERT_TRUE(seconds) << second.failure.value_or("");
      GameStore late(folder.path());
      EXPECT_FALSE(late.open()) << "the second copy holds a lock file that is no longer there";
      EXPECT_EQ(late.failure, inUse);
      seconds->close();
      second.executor.runAll();
    }
  }
  GameStore after(folder.path());
  EXPECT_TRUE(after.open()) << after.failure.value_or("");
}

#ifdef _WIN32
// A copy that closes its box deletes the lock file after letting it go. Should another copy
// have opened the file in between, that deletion must fail: a lock file that can be deleted
// while held lets a third copy make a new one beside it, and lock that too.
TEST_F(BoxFaults, AHeldLockFileCanBeNeitherDeletedNorLockedAgain) {
  const std::filesystem::path path = files().lock;
  auto fs = platformFileSystem();
  fs->createFolders(folder.path());
  {
    auto lock = fs->lock(path);
    EXPECT_THROW(fs->remove(path), StoreError);
    EXPECT_TRUE(fs->exists(path));
    try {
      (void)fs->lock(path);
      ADD_FAILURE() << "a second lock on a held lock file";
    } catch (const StoreError& e) {
      EXPECT_EQ(std::string(e.what()), "The saves are in use by another running copy of the game (lock file " + path.string() + ").");
    }
  }
  EXPECT_FALSE(fs->exists(path)) << "the lock file goes with its lock";
  EXPECT_NO_THROW((void)fs->lock(path));
}
#endif

}  // namespace
}  // namespace orvanta
