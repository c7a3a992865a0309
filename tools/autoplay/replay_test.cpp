// Replays: a damaged replay, or one of another version, is refused with a message that
// says why; a sound one reads back as written; the hands are written down when asked.
#include <gtest/gtest.h>

#include <sstream>

#include "shell/field_day_replay.h"
#include "store/bytes.h"
#include "store/crc32.h"
#include "store/frame.h"
#include "store/game_adapters.h"
#include "tools/autoplay/autoplay.h"

namespace orvanta::autoplay {
namespace {

TEST(Replay, DamagedOrForeignFilesAreRefusedSayingWhy) {
  const std::string head = "orvanta-replay 1\ngame " + gameVersion() + "\nseed 7\ndifficulty simple\nslot 0\nname 426f74\n";
  struct Case {
    std::string text;
    std::string says;
  };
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
      // Numbers no played game holds: a count that would wrap, a frame a lifetime away,
      // a pointer out in space, a key beyond every code.
      {head + "end -1\n", "line 7: \"end\" needs the last frame"},
      {head + "end 18446744073709551615\n", "line 7: \"end\" needs the last frame"},
      {head + "end 18446744073709551616\n", "line 7: \"end\" needs the last frame"},
      {head + "-1 keydown 97\nend 5\n", "line 7: a frame number was expected, not -1"},
      {head + "+3 keydown 97\nend 5\n", "line 7: a frame number was expected, not +3"},
      {head + "12 down 3e38 100\nend 20\n", "line 7: a damaged down line"},
      {head + "12 move 100 nan\nend 20\n", "line 7: a damaged move line"},
      {head + "12 keyup 2147483648\nend 20\n", "line 7: a damaged keyup line"},
      {head + "12 up 1 2\nend 5\n", "line 8: the end comes before the last input"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    auto read = readReplay(in);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
    EXPECT_NE(std::get<std::string>(read).find(c.says), std::string::npos) << std::get<std::string>(read);
  }

  std::istringstream good("orvanta-replay 1\ngame " + gameVersion() + "\nseed 4294967295" + head.substr(head.find("\ndifficulty")) +
                          "12 text 416e6e\n14 down 640.5 100\nend 20\n");
  auto read = readReplay(good);
  ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
  const Replay& replay = std::get<Replay>(read);
  EXPECT_EQ(replay.seed, 4294967295u);
  EXPECT_EQ(replay.name, "Bot");
  ASSERT_EQ(replay.inputs.size(), 2u);
  EXPECT_EQ(replay.inputs[0].text, "Ann");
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
  day.stepsUs = {0, 16671, 16660};
  day.inputs = {{1, engine::KeyEvent{1073741906, true, {1073741906, 97}}, {}}, {2, engine::ResizeEvent{}, {1600, 900}}};
  day.lastTurn = 2;
  day.saved = day.start;
  std::ostringstream written;
  writeFieldDay(written, day);
  const std::string good = written.str();
  auto line = [&](const std::string& start) { return good.substr(good.find(start), good.find('\n', good.find(start)) - good.find(start) + 1); };
  auto replacing = [&](const std::string& start, const std::string& by) { std::string t = good; return t.replace(t.find(start), line(start).size(), by); };
  // Leaves out the line `start`, and puts `by` for `what`.
  auto cutting = [&](const std::string& start, const std::string& what, const std::string& by) {
    std::string t = replacing(start, "");
    return t.replace(t.find(what), what.size(), by);
  };

  struct Case {
    std::string text;
    std::string says;
  };
  const Case cases[] = {
      {"orvanta-replay 1\ngame 0.0.9\nfield-day\n", "recorded with version 0.0.9 of the game"},
      {replacing("field-day", "seed 7\n"), "line 3: not a recorded field day"},
      {replacing("window", "window 0 720 1\n"), "line 4: a window of 0 x 720 at a scale of 1 cannot be opened"},
      {replacing("seed", "seed 9x\n"), "the day's seed is not a number"},
      {replacing("record", "record 0b0c\n"), "the record the day began from is missing or damaged"},
      {replacing("steps", "steps 0 16671\n"), "the day has 2 turn times for 3 turns"},
      {replacing("1 keydown", "1 keydown up\n"), "a damaged or unknown input"},
      {good.substr(0, good.find("\nend ") + 1), "cut short"},
      {good + "3 up 1 2\n", "only the saved record may follow the end"},
      // Numbers no played day holds. Without a steps line and with an end of -1 (or the
      // largest count) the turns would wrap to none; a window no screen has would not
      // open, or overflow the pictures drawn for it; a step of centuries would overflow
      // the clock.
      {cutting("steps", "end 2\n", "end -1\n"), "\"end\" needs the last turn"},
      {cutting("steps", "end 2\n", "end 18446744073709551615\n"), "\"end\" needs the last turn"},
      {replacing("end", "end 4\n"), "line 10: the day has 3 turn times for 5 turns"},
      {replacing("window", "window 100000 100000 1\n"), "line 4: a window of 100000 x 100000 at a scale of 1 cannot be opened"},
      {replacing("window", "window 2147483647 2147483647 1\n"), "line 4: a window of 2147483647 x 2147483647"},
      {replacing("window", "window 10000 720 2\n"), "cannot be opened (each side 1 to 16384 pixels)"},
      {replacing("window", "window 1280 720 0.0001\n"), "cannot be opened"},
      {replacing("window", "window 1280 720 inf\n"), "the window's size is missing or damaged"},
      {replacing("2 resize", "2 resize 1600 100000\n"), "line 9: a damaged or unknown input"},
      {replacing("2 resize", "2 resize 1600 -900\n"), "line 9: a damaged or unknown input"},
      {replacing("steps", "steps 0 9223372036854775807 9223372036854775807\n"), "line 7: the day lasts longer than a year"},
      {replacing("steps", "steps 0 31535999999999 2\n"), "line 7: the day lasts longer than a year"},
      {replacing("steps", "steps 0 -5 16660\n"), "line 7: a step back in time"},
      {replacing("steps", "steps 0 +5 16660\n"), "line 7: a damaged steps line: +5"},
      {replacing("1 keydown", "1 stick 0 1.5\n"), "line 8: a damaged or unknown input"},
      {replacing("1 keydown", "1 wheel 1 2 0 1e30\n"), "line 8: a damaged or unknown input"},
      {replacing("1 keydown", "-1 up 1 2\n"), "line 8: a turn number was expected, not -1"},
      {replacing("2 resize", "3 up 1 2\n"), "line 10: an input after the end"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    auto read = readFieldDay(in);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
    EXPECT_NE(std::get<std::string>(read).find(c.says), std::string::npos) << std::get<std::string>(read);
  }

  std::istringstream in(good);
  auto read = readFieldDay(in);
  ASSERT_TRUE(std::holds_alternative<FieldDayReplay>(read)) << std::get<std::string>(read);
  const FieldDayReplay& back = std::get<FieldDayReplay>(read);
  EXPECT_EQ(back.start, day.start);
  EXPECT_EQ(back.saved, day.saved);
  EXPECT_EQ(back.stepsUs, day.stepsUs);
  ASSERT_EQ(back.inputs.size(), 2u);
  EXPECT_EQ(std::get<engine::KeyEvent>(back.inputs[0].event).pressed, (engine::KeySet{97, 1073741906}));
  EXPECT_EQ(back.inputs[1].resizedTo, (engine::Size{1600, 900}));
}

// A day played again is the same as recorded only when it is shown to be: the record
// the game saved, byte for byte, or no record where the game saved none and the field
// was left. A replay that never leaves the field proves nothing either way.
TEST(FieldDayReplay, APlayedAgainDayIsTakenForTheRecordedOneOnlyWhenItIsShownToBe) {
  FieldDayReplay day;
  day.start = GameContent::newGame("Ann");
  GameContent saved = day.start;
  saved.money += 12;
  GameContent other = saved;
  other.money += 1;
  struct Case {
    std::optional<GameContent> recorded;
    bool ended;
    std::optional<GameContent> replayed;
    bool asRecorded;
    std::string says;
  };
  const Case cases[] = {
      {saved, true, saved, true, "the same as the game saved"},
      {saved, true, other, false, "NOT the same as the game saved"},
      {saved, true, std::nullopt, false, "NOT the same as the game saved: the replay ended without saving"},
      {saved, false, std::nullopt, false, "NOT the same as the game saved: the replay did not leave the field"},
      {std::nullopt, true, std::nullopt, true, "ended without saving, as the recorded day did (a death or a quit)"},
      {std::nullopt, true, saved, false, "NOT as recorded: the replay saved a record where the game saved none"},
      {std::nullopt, false, std::nullopt, false, "cannot tell: the game saved nothing for the day and the replay did not leave the field"},
  };
  for (const auto& c : cases) {
    day.saved = c.recorded;
    autoplay::DayVerdict verdict = autoplay::judge(day, {.ended = c.ended, .record = c.replayed, .saveFile = {}});
    EXPECT_EQ(verdict.asRecorded, c.asRecorded) << c.says;
    EXPECT_EQ(verdict.says.substr(0, c.says.size()), c.says);
  }
}

// Two save files of one record each, told apart by what the autoplayer prints for them;
// their CRC-32s are alike, as every frame ends with the CRC of what comes before it.
TEST(FieldDayReplay, TheSaveFilesFingerprintTellsFilesOfOneRecordApart) {
  AdapterRegistry registry;
  std::ostringstream console;
  registerGameAdapters(registry, console);
  auto fileOf = [&](const std::string& name) {
    ByteWriter out;
    encodeFrameOf(out, Key{"0"}, GameContent::newGame(name), registry);
    return std::vector<std::uint8_t>(out.bytes().begin(), out.bytes().end());
  };
  const auto ann = fileOf("Ann"), bob = fileOf("Bob");
  ASSERT_NE(ann, bob);
  EXPECT_EQ(crc32(ann), crc32(bob)) << "the CRC-32 of a whole frame is its residue";
  EXPECT_NE(autoplay::fingerprint(ann), autoplay::fingerprint(bob));
  EXPECT_EQ(autoplay::fingerprint(ann), autoplay::fingerprint(fileOf("Ann")));
}

}  // namespace
}  // namespace orvanta
