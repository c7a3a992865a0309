/*
 * Drives real preferences objects through key presses and a temporary folder, then checks the
 * window, the log and the file on disk. Closing the game is played by resetting the pointer, since
 * the destructor writes the window's place, and reopening by building a new object on the same
 * file. Tests that need a failing disk build the object themselves with a TestDisk instead of
 * calling start().
 */
#include "screens/common/player_preferences.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/testing/harness.h"
#include "store/save_repo.h"
#include "store/store_test_support.h"

namespace orvanta {
namespace {

using namespace orvanta::testing;

struct Preferences : ::testing::Test {
  engine::testing::Harness h{{.width = 1280, .height = 720}};
  TempFolder folder;
  std::ostringstream log;
  // Must stay below folder: members are set up in the order they are declared, and this one reads
  // folder.
  std::filesystem::path file = folder.path() / PlayerSettings::fileName;

  std::unique_ptr<PlayerPreferences> start() {
    return std::make_unique<PlayerPreferences>(h.loop(), nullptr, platformFileSystem(), file, log);
  }
  // Reads the file afresh, so it shows what was written and not what the object holds in memory.
  PlayerSettings onDisk() { return readPlayerSettings(*platformFileSystem(), file).settings; }
};

TEST_F(Preferences, F11AndAltEnterSwitchFullScreenAndTheFileRemembersItWithTheWindowsSize) {
  auto preferences = start();
  h.press(SDLK_F11);
  EXPECT_TRUE(h.loop().window().fullScreen());
  EXPECT_TRUE(onDisk().fullScreen);
  EXPECT_EQ(onDisk().window, (WindowPlacement{0, 0, 1280, 720}));

  h.keyDown(SDLK_LALT);
  h.press(SDLK_RETURN);
  h.keyUp(SDLK_LALT);
  EXPECT_FALSE(h.loop().window().fullScreen());
  EXPECT_FALSE(onDisk().fullScreen);
  h.press(SDLK_RETURN);
  EXPECT_FALSE(h.loop().window().fullScreen()) << "Enter alone is not Alt+Enter";

  h.resize(1000, 640);
  h.press(SDLK_F11);
  // Reset first: a bare assignment would build the new object, and read the file, before the old
  // one's destructor had run.
  preferences.reset();  // the game closes full screen
  preferences = start();
  EXPECT_TRUE(h.loop().window().fullScreen()) << "the next start opens full screen";
  EXPECT_EQ(h.loop().window().placement(), (engine::WindowPlace{{0, 0, 1000, 640}, false}))
      << "and leaves it for the window it had";
}

TEST_F(Preferences, TheWindowOpensWhereItWasClosedMaximisedOrNot) {
  // The four numbers of each place all differ, so two swapped fields would show; the second case
  // is also maximised.
  for (const WindowPlacement kept : {WindowPlacement{130, 70, 900, 500, false}, WindowPlacement{40, 260, 640, 480, true}}) {
    PlayerSettings before;
    before.window = kept;
    writePlayerSettings(*platformFileSystem(), file, before);
    auto preferences = start();
    EXPECT_EQ(h.loop().window().placement(),
              (engine::WindowPlace{{float(kept.x), float(kept.y), float(kept.width), float(kept.height)}, kept.maximised}))
        << "x " << kept.x << " and y " << kept.y << " each in its place";
    preferences.reset();
    EXPECT_EQ(onDisk().window, kept) << "kept again as it came";
  }
}

TEST_F(Preferences, ADamagedFileIsKeptAsideAndReplacedByTheDefaultsWithOneLineAndTheSavesAreUntouched) {
  ManualExecutor executor;
  std::ostringstream console;
  {
    SaveRepo repo(executor, platformFileSystem(), console);
    repo.init(folder.path());
    executor.runAll();
    repo.saveGame(0, record("Ann", 4));
    // Work queued on the executor waits for runAll(), so the save must be run before its file is
    // read below.
    executor.runAll();
  }
  auto saves = BoxFiles::of(folder.path(), SaveRepo::boxName);
  Bytes saved = readFile(saves.data);
  // Without this, an empty read before and after would pass the last check.
  ASSERT_FALSE(saved.empty());
  writeFile(file, {'{', '"', 'v', 0xff, 0x00});

  auto preferences = start();
  EXPECT_EQ(preferences->settings(), PlayerSettings{});
  std::string logged = log.str();
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
  auto reread = readPlayerSettings(*platformFileSystem(), file);
  EXPECT_FALSE(reread.problem) << "the damaged file was not replaced";
  EXPECT_EQ(readFile(keptAsideName(file, 1)), (Bytes{'{', '"', 'v', 0xff, 0x00})) << "nor kept aside";
  preferences.reset();
  EXPECT_EQ(readFile(saves.data), saved);
}

TEST_F(Preferences, AFileThatCannotBeReadIsNeitherReplacedNorWrittenThisSession) {
  PlayerSettings chosen;
  chosen.musicVolume = 0.4;
  chosen.window = WindowPlacement{20, 30, 900, 500};
  writePlayerSettings(*platformFileSystem(), file, chosen);
  Bytes before = readFile(file);

  auto disk = std::make_unique<TestDisk>();
  // One read fails while the file itself is sound, so replacing it would lose good choices.
  disk->failReads = 1;
  auto preferences = std::make_unique<PlayerPreferences>(h.loop(), nullptr, std::move(disk), file, log);
  EXPECT_EQ(preferences->settings().musicVolume, 1.0) << "the defaults apply for now";
  std::string logged = log.str();
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
  h.press(SDLK_m);
  h.press(SDLK_F11);
  EXPECT_TRUE(preferences->settings().muted) << "the keys still work";
  // The destructor's own write is held back too, because the constructor cleared file_.
  preferences.reset();  // the game closes, its window elsewhere
  EXPECT_EQ(readFile(file), before);
}

// A write that fails on the disk and a store the browser refuses are the same failure to
// the player: one line in the log, however many presses follow, and again only after a
// change has been kept in between.
TEST_F(Preferences, AFailedWriteAndARefusedStoreEachGiveTheLogOneLine) {
  auto owned = std::make_unique<TestDisk>();
  // The preferences will own the disk, so this reference lasts only as long as they do.
  TestDisk& disk = *owned;
  disk.holdKeeping = true;
  auto preferences = std::make_unique<PlayerPreferences>(h.loop(), nullptr, std::move(owned), file, log);
  const std::string refused = "The player settings could not be saved: QuotaExceededError\n";

  h.press(SDLK_m);
  EXPECT_TRUE(onDisk().muted) << "written to the page's memory";
  EXPECT_EQ(log.str(), "") << "nothing is said before the store has ended";
  disk.keep("QuotaExceededError");
  EXPECT_EQ(log.str(), refused);
  // Two more changes, two more refusals: writeFailed_ is still set, so nothing is added to the
  // log.
  preferences->setMusicVolume(0.5);
  preferences->setMusicVolume(0.3);
  disk.keep("QuotaExceededError");
  disk.keep("QuotaExceededError");
  EXPECT_EQ(log.str(), refused) << "said once, not once a change";

  preferences->setMusicVolume(0.2);
  // This success clears the flag, which lets the next failure be logged.
  disk.keep();
  disk.failWrites = 1;
  preferences->setMusicVolume(0.1);
  EXPECT_EQ(disk.heldCount(), 0u) << "a write that failed waits for no store";
  EXPECT_EQ(log.str(), refused + "The player settings could not be saved: Could not write: No space left on device\n")
      << "said again after a change was kept";
}

TEST_F(Preferences, MMutesExceptWhileANameIsTyped) {
  auto preferences = start();
  h.press(SDLK_m);
  EXPECT_TRUE(preferences->settings().muted);
  h.press(SDLK_m);
  EXPECT_FALSE(preferences->settings().muted);
  auto field = std::make_shared<engine::ui::TextFieldState>();
  // The focused field takes the key, so it does not reach the preferences; had it done so, muted
  // would be true.
  h.ui().focus(field);
  h.press(SDLK_m);
  EXPECT_FALSE(preferences->settings().muted);
}

}  // namespace
}  // namespace orvanta
