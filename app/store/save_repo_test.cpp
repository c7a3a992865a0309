/*
 * Drives SaveRepo over real files in a scratch folder, with an executor that does its work only
 * when a test calls runAll. That lets a test stop between asking for something and its completion,
 * and check what the repository answers while the box opens or a write is pending. Several tests
 * then read the data file directly, because getGame shows just the latest record of a slot while
 * the file shows each save.
 */
#include "save_repo.h"

#include <gtest/gtest.h>

#include "core/global_machine.h"
#include "store_test_support.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;

class SaveRepoTest : public ::testing::Test {
 protected:
  BoxFiles files() const { return BoxFiles::of(folder.path(), SaveRepo::boxName); }

  // The order of these members matters. The repository refers to the executor and is built after
  // it, and it is destroyed first, so its files are closed before the folder is removed.
  TempFolder folder;
  ManualExecutor executor;
  std::ostringstream console;
  SaveRepo repo{executor, platformFileSystem(), console};
};

TEST_F(SaveRepoTest, FirstRunHasEmptySlotsAndTheFirstSaveCreatesTheFile) {
  repo.init(folder.path());
  executor.runAll();
  EXPECT_EQ(repo.status().availability, SaveRepo::Availability::ready);
  for (int slot : {0, 1, 2}) EXPECT_FALSE(repo.getGame(slot)) << slot;
  EXPECT_EQ(std::filesystem::file_size(files().data), 0U);

  repo.saveGame(0, record("Ann"));
  executor.runAll();
  EXPECT_GT(std::filesystem::file_size(files().data), 0U);
}

TEST_F(SaveRepoTest, ASlotSavedTwiceHoldsTheLaterRecordFieldByFieldAfterARestart) {
  GameContent full = record("Zoë", 3);
  full.blocks.set(6, 2);
  full.blocks.set(0, 4);
  full.goods.set(allGoods::Shoe, true);
  full.savePosition = 2;
  {
    ManualExecutor first;
    SaveRepo game(first, platformFileSystem(), console);
    game.init(folder.path());
    // The executor has not run yet, so the box is still opening and these three saves wait in
    // memory. The getGame below is answered from there.
    game.saveGame(2, full);
    game.saveGame(1, record("Bo", 1));
    game.saveGame(1, record("Bo", 2));
    EXPECT_EQ(game.getGame(1), record("Bo", 2)) << "at once";
    first.runAll();
    // The game never closes the box; the process ends and the lock goes with it. Here the
    // repository going away closes its files the same way.
  }
  repo.init(folder.path());
  executor.runAll();
  ASSERT_EQ(repo.status().availability, SaveRepo::Availability::ready) << repo.status().reason;
  ASSERT_EQ(repo.getGame(2), full);
  // Maps compare by key; their text form shows their order too.
  EXPECT_EQ(repo.getGame(2)->toString(), full.toString()) << "map entries in the order saved";
  EXPECT_EQ(repo.getGame(1), record("Bo", 2));
  EXPECT_FALSE(repo.getGame(0));
}

TEST_F(SaveRepoTest, SavesMadeWhileTheBoxOpensAreWrittenOnceItIs) {
  EXPECT_EQ(repo.status().availability, SaveRepo::Availability::notStarted);
  // Saved before init(), and the next two while opening: both states must hold on to the record.
  repo.saveGame(0, record("Early"));
  repo.init(folder.path());
  EXPECT_EQ(repo.status().availability, SaveRepo::Availability::opening);
  repo.saveGame(0, record("Early", 2));
  repo.saveGame(1, record("Other"));
  EXPECT_EQ(repo.getGame(0), record("Early", 2));
  EXPECT_FALSE(repo.getGame(2));
  executor.runAll();

  EXPECT_EQ(repo.status().availability, SaveRepo::Availability::ready);
  // Slot 0 was saved twice, so three frames are expected for two slots. getGame could not show
  // that the first one was written.
  const auto frames = gameFrames(readFile(files().data));
  const std::vector<std::pair<Key, GameContent>> expected = {
      {Key{"0"}, record("Early")}, {Key{"0"}, record("Early", 2)}, {Key{"1"}, record("Other")}};
  EXPECT_EQ(frames, expected) << "every save, in the order made";
}

TEST_F(SaveRepoTest, WithoutABoxTheGameGoesOnAndSaysWhy) {
  GameStore holder(folder.path());
  auto held = holder.open();  // another copy of the game
  ASSERT_TRUE(held);
  // This save waits and is moved to the session's memory when opening fails. The one for slot 1
  // below comes after the failure and goes there directly, so both routes are covered.
  repo.saveGame(0, record("Ann"));
  repo.init(folder.path());
  executor.runAll();
  EXPECT_EQ(repo.status().availability, SaveRepo::Availability::unavailable);
  EXPECT_EQ(repo.status().reason, "The saves are in use by another running copy of the game (lock file " + files().lock.string() + ").");
  EXPECT_EQ(repo.getGame(0), record("Ann")) << "this session's saves stay readable";
  repo.saveGame(1, record("Bo"));
  EXPECT_EQ(repo.getGame(1), record("Bo"));
  executor.runAll();
  EXPECT_EQ(std::filesystem::file_size(files().data), 0U) << "nothing reached the other copy's file";
}

TEST_F(SaveRepoTest, ASaveIsReportedOnlyOnceKeptAndOneThatCouldNotBeAsFailed) {
  auto disk = std::make_unique<TestDisk>();
  // Taken before the disk is moved into the repository, so the test can still reach it.
  TestDisk& slow = *disk;
  disk->holdKeeping = true;
  SaveRepo game(executor, std::move(disk), console);
  int told = 0;
  const auto subscription = game.onStatusChange([&] { ++told; });
  game.init(folder.path());
  executor.runAll();
  ASSERT_EQ(game.status().availability, SaveRepo::Availability::ready) << game.status().reason;
  // The opening itself notified the listener, so the count starts afresh for the writes.
  told = 0;

  game.saveGame(0, record("Ann"));
  executor.runAll();
  // The held answer is given inside this call, so the status can be checked without another
  // runAll.
  slow.keep("The browser could not store the game's files: AbortError");
  EXPECT_EQ(game.status().lastWriteFailure, "The browser could not store the game's files: AbortError");
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(game.getGame(0)) << "the slot as it was kept";

  game.saveGame(0, record("Ann", 2));
  executor.runAll();
  // The second save is still held, so neither the old failure nor the count may change. Letting it
  // go then clears the failure and tells the listener a second time.
  EXPECT_EQ(game.status().lastWriteFailure, "The browser could not store the game's files: AbortError") << "until it is kept";
  EXPECT_EQ(told, 1);
  slow.keep();
  EXPECT_EQ(game.status().lastWriteFailure, std::nullopt);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(game.getGame(0), record("Ann", 2));
}

TEST_F(SaveRepoTest, TheGlobalMachineSavesThroughItIntoTheFile) {
  repo.init(folder.path());
  executor.runAll();
  GlobalMachine machine(repo);
  machine.add(GlobalEvent::name("Ann"));
  machine.add(GlobalEvent::difficulty(Difficulty::tough));
  machine.add(GlobalEvent::setSavePosition(1));
  machine.add(GlobalEvent::changeStage(GameStage::day));
  executor.runAll();

  const auto frames = gameFrames(readFile(files().data));
  // The name and difficulty events write no frame of their own, but what they set must be in the
  // record that the later events save.
  ASSERT_EQ(frames.size(), 2U) << "setSavePosition and the day screen";
  for (const auto& [key, r] : frames) EXPECT_EQ(key, Key{"1"});
  const GameContent& last = frames.back().second;
  EXPECT_EQ(last, *machine.state().gameContent);
  EXPECT_EQ(last.stage, GameStage::day);
  EXPECT_EQ(last.difficulty, Difficulty::tough);
}

}  // namespace
}  // namespace orvanta
