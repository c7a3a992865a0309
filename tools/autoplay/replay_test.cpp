// Replays: a damaged replay, or one of another version, is refused with a message that
// says why; a sound one reads back as written.
#include <gtest/gtest.h>

#include <sstream>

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
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
    EXPECT_NE(std::get<std::string>(read).find(c.says), std::string::npos) << std::get<std::string>(read);
  }

  std::istringstream good(head + "12 text 416e6e\n14 down 640.5 100\nend 20\n");
  auto read = readReplay(good);
  ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
  const Replay& replay = std::get<Replay>(read);
  EXPECT_EQ(replay.name, "Bot");
  ASSERT_EQ(replay.inputs.size(), 2u);
  EXPECT_EQ(replay.inputs[0].text, "Ann");
  EXPECT_EQ(replay.inputs[1].at.x, 640.5f);
  EXPECT_EQ(replay.lastFrame, 20u);
}

}  // namespace
}  // namespace orvanta::autoplay
