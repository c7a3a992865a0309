// Replays: a damaged replay, or one of another version, is refused with a message that
// says why; a sound one reads back as written; the hands are written down when asked.
#include <gtest/gtest.h>

#include <sstream>

#include "shell/field_day_replay.h"
#include "tools/autoplay/autoplay.h"

namespace orvanta::autoplay {
namespace {

TEST(Replay, DamagedOrForeignFilesAreRefusedSayingWhy) {
  const std::string head = "orvanta-replay 1\ngame " + gameVersion() + "\nseed 7\ndifficulty simple\nslot 0\nname 426f74\n";
  struct Case {
    std::string text;
    std::string says;
  };
  // Each text should fail for one reason only. 4294967296 is one more than a 32-bit seed can hold,
  // and the case that expects "cut short" has a sound input but no "end" line.
  const Case cases[] = {
      {"", "not a replay of this game"},
      {"PK\x03\x04 some zip\n", "not a replay of this game"},
      {"orvanta-replay 2\n", "replay format 2"},
      {"orvanta-replay 1\ngame 0.0.9\n", "recorded with version 0.0.9 of the game, this is version " + gameVersion()},
      {"orvanta-replay 1\ngame " + gameVersion() + "\nseed x\n", "the seed is not a number"},
      {"orvanta-replay 1\ngame " + gameVersion() + "\nseed 4294967296\n", "the seed is not a number"},
      {"orvanta-replay 1\ngame " + gameVersion() + "\nseed -1\n", "the seed is not a number"},
      {head.substr(0, head.find("difficulty")) + "difficulty easy\n", "unknown difficulty easy"},
      {head + "12 keydown 1073741906\n", "cut short"},
      {head + "12 keydown\nend 20\n", "line 7: a damaged keydown line"},
      {head + "12 jump 3\nend 20\n", "line 7: unknown input jump"},
      {head + "12 down 1 2\n9 up 1 2\nend 20\n", "line 8: frames out of order"},
      {head + "12 text 4g\nend 20\n", "a damaged text line"},
      {head + "12 up 1 2\nend 5\n", "the end comes before the last input"},
      {head + "end 5\n3 up 1 2\n", "text after the end"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    auto read = readReplay(in);
    // Stops the test here if a damaged text was accepted, because std::get below would throw on
    // the wrong alternative.
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
    // Looks for a fragment, as the full message may also carry a line number or the offending
    // word.
    EXPECT_NE(std::get<std::string>(read).find(c.says), std::string::npos) << std::get<std::string>(read);
  }

  // The largest seed that fits, one below the value refused above. The rest of the head is taken
  // from the line break before "difficulty", which also ends the seed line.
  std::istringstream good("orvanta-replay 1\ngame " + gameVersion() + "\nseed 4294967295" + head.substr(head.find("\ndifficulty")) +
                          "12 text 416e6e\n14 down 640.5 100\nend 20\n");
  auto read = readReplay(good);
  ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
  const Replay& replay = std::get<Replay>(read);
  EXPECT_EQ(replay.seed, 4294967295u);
  EXPECT_EQ(replay.name, "Bot");
  ASSERT_EQ(replay.inputs.size(), 2u);
  EXPECT_EQ(replay.inputs[0].text, "Ann");
  // 640.5 has an exact float value, so a plain comparison is enough.
  EXPECT_EQ(replay.inputs[1].at.x, 640.5f);
  EXPECT_EQ(replay.lastFrame, 20u);
}

// The hands are written down for a replay of the whole game; a game that goes on for a
// thousand days keeps no such record, as it would grow with every day.
TEST(Replay, TheHandsAreWrittenDownOnlyWhenAskedFor) {
  for (bool record : {true, false}) {
    PlayedGame game({.paintEvery = PlayedGame::framesPerSecond, .recordInputs = record});
    game.start();
    for (int i = 0; i < 50; ++i) {
      game.tapAt({640, 360});
      game.frame();
    }
    // Recording is expected to give two inputs for each of the 50 taps, hence 100.
    EXPECT_EQ(game.inputs().size(), record ? 100u : 0u) << (record ? "recording" : "not recording");
  }
}

}  // namespace
}  // namespace orvanta::autoplay

namespace orvanta {
namespace {

// A field day the game wrote down: a damaged one, or one of another version, is refused
// with a message that says why.
TEST(FieldDayReplay, DamagedOrForeignDaysAreRefusedSayingWhy) {
  FieldDayReplay day;
  day.start = GameContent::newGame("Ann");
  day.seed = 9;
  // One time for each turn, counted from 0: lastTurn 2 needs three of them, and the case that
  // leaves two is refused for that.
  day.stepsUs = {0, 16671, 16660};
  // The resize event itself carries no size here; the new size stands beside it and is checked
  // separately after reading.
  day.inputs = {{1, engine::KeyEvent{1073741906, true, {1073741906, 97}}, {}}, {2, engine::ResizeEvent{}, {1600, 900}}};
  day.lastTurn = 2;
  day.saved = day.start;
  std::ostringstream written;
  writeFieldDay(written, day);
  const std::string good = written.str();
  // Gives the whole line from the first place the start is found, with its line break. The start
  // must occur in the text, or substr throws.
  auto line = [&](const std::string& start) { return good.substr(good.find(start), good.find('\n', good.find(start)) - good.find(start) + 1); };
  // Works on a copy, so good stays whole for the other cases. The new text must bring its own line
  // break, because the old one is replaced too.
  auto replacing = [&](const std::string& start, const std::string& by) { std::string t = good; return t.replace(t.find(start), line(start).size(), by); };

  struct Case {
    std::string text;
    std::string says;
  };
  // Apart from the first, each case spoils one place in a day that is otherwise sound. The cut
  // before "end" keeps the line break of the line above it, so the last line left is complete.
  const Case cases[] = {
      {"orvanta-replay 1\ngame 0.0.9\nfield-day\n", "recorded with version 0.0.9 of the game"},
      {replacing("field-day", "seed 7\n"), "line 3: not a recorded field day"},
      {replacing("window", "window 0 720 1\n"), "the window's size is missing or damaged"},
      {replacing("seed", "seed 9x\n"), "the day's seed is not a number"},
      {replacing("record", "record 0b0c\n"), "the record the day began from is missing or damaged"},
      {replacing("steps", "steps 0 16671\n"), "the day has 2 turn times for 3 turns"},
      {replacing("1 keydown", "1 keydown up\n"), "a damaged or unknown input"},
      {good.substr(0, good.find("\nend ") + 1), "cut short"},
      {good + "3 up 1 2\n", "only the saved record may follow the end"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    auto read = readFieldDay(in);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
    EXPECT_NE(std::get<std::string>(read).find(c.says), std::string::npos) << std::get<std::string>(read);
  }

  // The unspoiled text must read back to the same day, which also shows that the cases above fail
  // through their damage and not through the text they start from.
  std::istringstream in(good);
  auto read = readFieldDay(in);
  ASSERT_TRUE(std::holds_alternative<FieldDayReplay>(read)) << std::get<std::string>(read);
  const FieldDayReplay& back = std::get<FieldDayReplay>(read);
  EXPECT_EQ(back.start, day.start);
  EXPECT_EQ(back.saved, day.saved);
  EXPECT_EQ(back.stepsUs, day.stepsUs);
  ASSERT_EQ(back.inputs.size(), 2u);
  // The keys are listed here in another order than in the event that was written: which keys are
  // held matters, not their order.
  EXPECT_EQ(std::get<engine::KeyEvent>(back.inputs[0].event).pressed, (engine::KeySet{97, 1073741906}));
  EXPECT_EQ(back.inputs[1].resizedTo, (engine::Size{1600, 900}));
}

}  // namespace
}  // namespace orvanta
