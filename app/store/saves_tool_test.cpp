/*
 * Calls the tool as a function and compares its exit code and its text. The save files come from
 * two sources: a GameStore that writes them as the game does and still holds the box, and bytes
 * put together by hand where the damage must sit at a known place.
 */
#include "saves_tool.h"

#include <gtest/gtest.h>

#include "frame.h"
#include "store_test_support.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;

class SavesTool : public ::testing::Test {
 protected:
  struct Run {
    int code;
    std::string out, err;
  };
  // The tool receives only a view of the arguments; the vector, taken by value, lives until the
  // call is over.
  Run run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = runSavesTool(args, out, err);
    return {code, out.str(), err.str()};
  }
  // The name has to equal SaveRepo::boxName, which the tool uses to find its files.
  BoxFiles files() const { return BoxFiles::of(folder.path(), "Game"); }

  TempFolder folder;
};

TEST_F(SavesTool, ShowsEachSlotWhileTheGameHoldsTheBox) {
  GameStore game(folder.path());
  auto box = game.open();
  ASSERT_TRUE(box);
  // Slot 2 is stored before slot 0, so the output expected below also shows that slots are listed
  // by key.
  box->put(Key{"2"}, value(record("Cy", 4)));
  box->put(Key{"0"}, value(record("Ann")));
  // Carries out the queued writes; the tool sees only what has reached the file.
  game.executor.runAll();

  const Run r = run({"show", folder.path().string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Slot 0: " + record("Ann").toString() + "\nSlot 2: " + record("Cy", 4).toString() + "\n");
  const Run c = run({"check", folder.path().string()});
  EXPECT_EQ(c.code, 0);
  EXPECT_NE(c.out.find("Sound: "), std::string::npos) << c.out;
  EXPECT_TRUE(std::filesystem::exists(files().lock)) << "the game's lock is untouched";
}

TEST_F(SavesTool, AFolderNamedBeyondAsciiIsReadAndNamedInUtf8) {
  const std::string name = "Dokumenty \xC5\xBB\xC3\xB3\xC5\x82w \xE5\x90\x8D\xE5\x89\x8D";
  // Built as UTF-8 text of type char8_t, since a path made from a plain string would go through
  // the legacy code page on Windows.
  const std::u8string folderName = folder.path().u8string() + u8"/" + std::u8string(name.begin(), name.end());
  const std::string saves(folderName.begin(), folderName.end());
  GameStore game(folderName);
  auto box = game.open();
  ASSERT_TRUE(box) << game.failure.value_or("");
  box->put(Key{"0"}, value(record("Ann")));
  game.executor.runAll();

  const Run r = run({"show", saves});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Slot 0: " + record("Ann").toString() + "\n");
  const Run c = run({"check", saves});
  EXPECT_EQ(c.code, 0) << c.err;
  // The name is looked for in the output of check, because show prints no path when it finds games
  // and no damage.
  EXPECT_NE(c.out.find(name), std::string::npos) << c.out;
}

TEST_F(SavesTool, CheckSaysWhereTheDamageStartsAndChangesNothing) {
  Bytes file = gameFrame("0", record("Ann"));
  const std::size_t sound = file.size();
  Bytes second = gameFrame("1", record("Bo"));
  // Byte 10 lies behind the four length bytes, so the frame keeps its length and fails on its
  // checksum. The first frame stays whole, and the damage starts exactly at its end.
  second[10] ^= 1;
  file.insert(file.end(), second.begin(), second.end());
  writeFile(files().data, file);

  const Run c = run({"check", folder.path().string()});
  EXPECT_EQ(c.code, 1);
  EXPECT_NE(c.out.find("sound up to byte " + std::to_string(sound) + " of " + std::to_string(file.size()) + " (1 frames)"), std::string::npos) << c.out;
  const Run s = run({"show", folder.path().string()});
  EXPECT_EQ(s.code, 1);
  EXPECT_NE(s.out.find("Slot 0: " + record("Ann").toString()), std::string::npos) << s.out;
  EXPECT_EQ(readFile(files().data), file);
}

TEST_F(SavesTool, CheckReportsContentTheGameCannotOpen) {
  // Four inner bytes plus four for the length and four for the checksum make the 12 in the
  // message. The checksum is right, so the refusal comes from the content: 0x30 is the typeId 48.
  writeFile(files().data, sealed(hex("01 01 30 30")));
  const Run c = run({"check", folder.path().string()});
  EXPECT_EQ(c.code, 1);
  EXPECT_NE(c.out.find("At byte 0 of 12: Cannot read, unknown typeId: 48. Did you forget to register an adapter?"), std::string::npos) << c.out;
}

TEST_F(SavesTool, UsageAndEmptyFolders) {
  EXPECT_EQ(run({}).code, 2);
  EXPECT_EQ(run({"fix"}).code, 2);
  EXPECT_NE(run({"fix"}).err.find("usage: orvanta-saves show [FOLDER]"), std::string::npos);
  const Run c = run({"check", folder.path().string()});
  // A folder without saves is not damage, so the code is 0.
  EXPECT_EQ(c.code, 0);
  EXPECT_EQ(c.out, "No saves to check in " + folder.path().string() + ".\n");
}

}  // namespace
}  // namespace orvanta
