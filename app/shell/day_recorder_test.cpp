/*
 * Plays field days through a test loop and a real GlobalMachine, with a disk that can fail a write
 * or hold back its answer. The first test reads the file at three moments: the day just begun, the
 * focus gone, the field left. The second looks only at the log while failures and kept writes
 * follow each other.
 */
#include "shell/day_recorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/testing/recording_slots.h"
#include "engine/testing/harness.h"
#include "store/store_test_support.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;

struct Recorder : ::testing::Test {
  engine::testing::Harness h{{.width = 1280, .height = 720}};
  RecordingSlots slots;
  GlobalMachine machine{slots};
  TempFolder folder;
  std::filesystem::path file = folder.path() / FieldDayReplay::fileName;
  std::ostringstream log;
  TestDisk* disk = nullptr;  // the recorder's own

  // The plain pointer is taken before ownership moves into the recorder, so `disk` may be used
  // only while the returned recorder lives.
  std::unique_ptr<DayRecorder> start() {
    auto owned = std::make_unique<TestDisk>();
    disk = owned.get();
    return std::make_unique<DayRecorder>(h.loop(), machine, std::move(owned), file, log);
  }
  void enterField() {
    GameContent game = GameContent::newGame("Ann");
    game.stage = GameStage::field;
    game.savePosition = 0;
    machine.add(GlobalEvent::loadGame(game));
    h.settle();
  }
  void focus(bool gained) {
    h.loop().deliverNextTurn(engine::FocusEvent{.gained = gained});
    h.settle();
  }
  void hide() { focus(false); }
  // An unreadable file fails the test but still gives an empty day, so the caller's own checks run
  // on.
  FieldDayReplay onDisk() {
    auto read = readFieldDayFile(file);
    if (auto* why = std::get_if<std::string>(&read)) ADD_FAILURE() << "the day on disk cannot be played: " << *why;
    return std::holds_alternative<FieldDayReplay>(read) ? std::get<FieldDayReplay>(read) : FieldDayReplay{};
  }
};

TEST_F(Recorder, AHiddenPageWritesTheDaySoFarAsAClosedWindowWouldAndTheDayGoesOnToBeWrittenWhole) {
  auto recorder = start();
  enterField();
  h.advance(200);
  EXPECT_TRUE(std::holds_alternative<std::string>(readFieldDayFile(file))) << "only begun: nothing to play yet";

  hide();
  FieldDayReplay sofar = onDisk();
  EXPECT_FALSE(sofar.saved) << "no record saved: the day had not ended";
  EXPECT_GT(sofar.lastTurn, 10u);
  // Turns count from 0, so a last turn of 12 goes with 13 turn times.
  EXPECT_EQ(sofar.lastTurn + 1, sofar.stepsUs.size());
  ASSERT_FALSE(sofar.inputs.empty());
  EXPECT_EQ(sofar.inputs.back().turn, sofar.lastTurn) << "the day ends in the turn the focus went";
  EXPECT_TRUE(std::holds_alternative<engine::FocusEvent>(sofar.inputs.back().event));

  // Regaining the focus is recorded as an input but writes nothing; the next write comes with the
  // change of stage.
  focus(true);
  h.advance(200);
  machine.add(GlobalEvent::changeStage(GameStage::day));
  h.settle();
  FieldDayReplay whole = onDisk();
  ASSERT_TRUE(whole.saved) << "the day ended: its record is written down";
  EXPECT_EQ(whole.seed, sofar.seed) << "the same day, played on";
  EXPECT_GT(whole.lastTurn, sofar.lastTurn);
  EXPECT_TRUE(std::equal(sofar.stepsUs.begin(), sofar.stepsUs.end(), whole.stepsUs.begin()));
}

// A write that fails on the disk and a store the browser refuses are the same failure:
// one line, and again only after a write has been kept in between.
TEST_F(Recorder, AFailedWriteAndARefusedStoreEachGiveTheLogOneLineUntilAWriteIsKept) {
  auto recorder = start();
  // Spent by the write that begins the day, so the ones after it reach the disk.
  disk->failWrites = 1;
  enterField();
  const std::string failed = "The day could not be written down: Could not write: No space left on device\n";
  EXPECT_EQ(log.str(), failed);

  disk->holdKeeping = true;
  hide();
  ASSERT_EQ(disk->heldCount(), 1u) << "the written day waits for the store";
  disk->keep("QuotaExceededError");
  EXPECT_EQ(log.str(), failed) << "said once";

  // Each loss of focus writes the day again, even with no gain in between. Keeping this one clears
  // the failure, which lets the next refusal be logged.
  hide();
  disk->keep();
  hide();
  EXPECT_EQ(log.str(), failed) << "nothing said before the store ends";
  disk->keep("QuotaExceededError");
  EXPECT_EQ(log.str(), failed + "The day could not be written down: QuotaExceededError\n");
}

}  // namespace
}  // namespace orvanta
