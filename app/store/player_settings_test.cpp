/*
 * Checks the player settings first as text, through the encoder and decoder alone, then as files
 * in a scratch folder. Text that is not settings must decode to none, while values merely out of
 * range are mended and unknown keys carried along. The file tests use the real file system or,
 * where a read or write has to fail, a TestDisk whose counters make the next call throw, and then
 * look at what is left on disk.
 */
#include "player_settings.h"

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(PlayerSettings, EverySettingSurvivesTheFile) {
  // The values set here all differ from their defaults, so a field skipped by the encoder or
  // decoder would show up.
  PlayerSettings s{.musicVolume = 0.25, .effectsVolume = 0.5, .muted = true, .fullScreen = true,
                   .window = WindowPlacement{-40, 30, 1000, 600, true}, .otherKeys = {}};
  EXPECT_EQ(decodePlayerSettings(encodePlayerSettings(s)), s);
  EXPECT_EQ(decodePlayerSettings(encodePlayerSettings(PlayerSettings{})), PlayerSettings{});
}

TEST(PlayerSettings, TextsThatAreNotOurSettingsGiveNone) {
  // One bad field rejects the whole text. The large numbers would turn into small ones if cut to
  // 32 bits: 4294967297 is 2^32 + 1 and would pass as version 1, 18446744073709551615 is 2^64 - 1
  // and would give x = -1, and 18446744073709551016 is 2^64 - 600 and would give a height of -600.
  for (const char* text : {"", "{", "[]", "3", "{}", R"({"version": 2})", R"({"version": "1"})",
                           R"({"version": 1, "muted": "yes"})", R"({"version": 1, "musicVolume": "loud"})",
                           R"({"version": 1, "window": {"x": 0, "y": 0, "width": 800}})",
                           R"({"version": 1, "window": {"x": 1e300, "y": 0, "width": 800, "height": 600}})",
                           R"({"version": 1, "window": [0, 0, 800, 600]})",
                           R"({"version": 1, "window": {"x": 0, "y": 0, "width": 800, "height": 600, "maximised": 1}})",
                           // Numbers too large for their field are not taken modulo its size.
                           R"({"version": 4294967297})",
                           R"({"version": 1, "window": {"x": 18446744073709551615, "y": 0, "width": 800, "height": 600}})",
                           R"({"version": 1, "window": {"x": 0, "y": 0, "width": 800, "height": 18446744073709551016}})"}) {
    EXPECT_FALSE(decodePlayerSettings(text)) << text;
  }
}

TEST(PlayerSettings, MissingKeysKeepTheirDefaultsAndVolumesStayInRange) {
  // These values have the right type and are only out of range, so the text is accepted: 7 comes
  // down to 1.0, -1 comes up to 0.0, and the width of 0 costs the window alone.
  auto s = decodePlayerSettings(R"({"version": 1, "musicVolume": 7, "effectsVolume": -1, "extra": true,
                                   "window": {"x": 0, "y": 0, "width": 0, "height": 600}})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->musicVolume, 1.0);
  EXPECT_EQ(s->effectsVolume, 0.0);
  EXPECT_FALSE(s->muted);
  EXPECT_FALSE(s->fullScreen);
  EXPECT_FALSE(s->window) << "a window of no size is no place to open in";
}

TEST(PlayerSettings, AMissingFileGivesTheDefaultsQuietlyAndADamagedOneSaysSoOnce) {
  TempFolder folder;
  auto fs = platformFileSystem();
  auto file = folder.path() / PlayerSettings::fileName;
  auto missing = readPlayerSettings(*fs, file);
  EXPECT_EQ(missing.settings, PlayerSettings{});
  EXPECT_FALSE(missing.problem);

  writeFile(file, bytesOf("{\"version\": 1, \"muted\": tr\xff"));
  auto damaged = readPlayerSettings(*fs, file);
  EXPECT_EQ(damaged.settings, PlayerSettings{});
  ASSERT_TRUE(damaged.problem);
  EXPECT_EQ(damaged.problem->find('\n'), std::string::npos) << *damaged.problem;
}

TEST(PlayerSettings, KeysThisGameDoesNotKnowSurviveAWrite) {
  auto s = decodePlayerSettings(R"({"version": 1, "muted": true, "hudScale": 1.5,
                                   "controls": {"jump": "space", "keys": [1, 2]}})");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->muted);
  s->musicVolume = 0.3;
  auto again = decodePlayerSettings(encodePlayerSettings(*s));
  ASSERT_TRUE(again);
  // 0.3 has no exact binary form, yet it is compared with ==, so it must be written with enough
  // digits to read back as the same double.
  EXPECT_EQ(again->musicVolume, 0.3);
  EXPECT_EQ(again->otherKeys, (std::map<std::string, std::string>{
                                  {"controls", R"({"jump":"space","keys":[1,2]})"}, {"hudScale", "1.5"}}));
  // Written out blindly, muted would pass for the real field and the lone brace would spoil the
  // whole text, so the encoder has to leave both out.
  PlayerSettings sneaky;
  sneaky.otherKeys = {{"muted", "true"}, {"broken", "{"}};
  EXPECT_EQ(decodePlayerSettings(encodePlayerSettings(sneaky)), PlayerSettings{})
      << "a known key or a value that is no JSON never comes from the other keys";
}

TEST(PlayerSettings, AFileThatCannotBeReadIsLeftAsItIsAndMustNotBeWrittenOver) {
  TempFolder folder;
  TestDisk disk;
  auto file = folder.path() / PlayerSettings::fileName;
  PlayerSettings chosen;
  chosen.effectsVolume = 0.2;
  ASSERT_EQ(writePlayerSettings(disk, file, chosen), std::nullopt);
  Bytes before = readFile(file);

  // Only the first read fails, since the counter drops to 0 with it. readFile goes around this
  // disk, so the byte comparison below is not affected.
  disk.failReads = 1;
  auto loaded = readPlayerSettings(disk, file);
  EXPECT_EQ(loaded.settings, PlayerSettings{});
  EXPECT_FALSE(loaded.writable);
  ASSERT_TRUE(loaded.problem);
  EXPECT_NE(loaded.problem->find("being used by another process"), std::string::npos) << *loaded.problem;
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(readPlayerSettings(disk, file).settings, chosen) << "read again once the disk answers";
}

TEST(PlayerSettings, AFileOfAnUnknownFormIsKeptAsideAndNoEarlierOneIsLost) {
  TempFolder folder;
  auto fs = platformFileSystem();
  auto file = folder.path() / PlayerSettings::fileName;
  EXPECT_EQ(keptAsideName(file, 1), folder.path() / "orvanta-settings.kept.json");
  EXPECT_EQ(keptAsideName(file, 3), folder.path() / "orvanta-settings.kept-3.json");

  const Bytes newer = bytesOf(R"({"version": 2, "musicVolume": {"left": 0.5, "right": 0.4}})");
  const Bytes wrongKind = bytesOf(R"({"version": 1, "muted": "yes"})");
  writeFile(file, newer);
  auto first = readPlayerSettings(*fs, file);
  // The first read moved the file away, so this creates a new one under the old name. Reading it
  // finds the first kept name taken and must go on to attempt 2.
  writeFile(file, wrongKind);
  auto second = readPlayerSettings(*fs, file);
  for (const auto& loaded : {first, second}) {
    EXPECT_EQ(loaded.settings, PlayerSettings{});
    EXPECT_TRUE(loaded.writable);
    ASSERT_TRUE(loaded.problem);
    EXPECT_EQ(loaded.problem->find('\n'), std::string::npos) << *loaded.problem;
  }
  EXPECT_NE(first.problem->find(keptAsideName(file, 1).string()), std::string::npos) << *first.problem;
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(readFile(keptAsideName(file, 1)), newer);
  EXPECT_EQ(readFile(keptAsideName(file, 2)), wrongKind);
}

TEST(PlayerSettings, WritingReplacesTheFileWholeAndAFailedWriteLeavesTheOldOne) {
  TempFolder folder;
  TestDisk disk;
  auto file = folder.path() / "deeper" / PlayerSettings::fileName;
  PlayerSettings quiet;
  quiet.musicVolume = 0.1;
  EXPECT_EQ(writePlayerSettings(disk, file, quiet), std::nullopt);
  EXPECT_EQ(readPlayerSettings(disk, file).settings, quiet);

  // The failing write puts down half its bytes before it throws, so the old settings survive only
  // if those bytes went to another file.
  disk.failWrites = 1;
  PlayerSettings muted;
  muted.muted = true;
  std::optional<std::string> failure = writePlayerSettings(disk, file, muted);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("No space left on device"), std::string::npos) << *failure;
  auto after = readPlayerSettings(disk, file);
  EXPECT_EQ(after.settings, quiet);
  EXPECT_FALSE(after.problem);
}

}  // namespace
}  // namespace orvanta
