// The story from the player's side: a new game from the cover to the field, and loading
// a saved one.
#include <gtest/gtest.h>

#include "screens/story/story_test_stages.h"

namespace orvanta::testing {
namespace {

using Flow = StoryTest;

TEST_F(Flow, ANewGameGoesFromTheCoverThroughTheStoryToTheField) {
  GameContent old = record("Old", 4);
  old.savePosition = 0;
  seed({{0, old}});
  start();

  tap("New Game");
  // An empty name goes no further than a message.
  tap("CONFIRM");
  ASSERT_NE(harness->ui().currentMessage(), nullptr);
  EXPECT_EQ(*harness->ui().currentMessage(), "Please input a name");
  EXPECT_EQ(harness->ui().dialogCount(), 0U);

  const std::string name = "Zoë 李 🙂";
  tapNameField();
  harness->type(name);
  tap("CONFIRM");
  EXPECT_TRUE(harness->shows("Your name is " + name));
  EXPECT_TRUE(harness->shows("You cannot edit this in the future"));
  tap("Cancel");
  EXPECT_EQ(harness->ui().dialogCount(), 0U);
  EXPECT_TRUE(harness->shows(name)) << "the typed text stays";
  EXPECT_FALSE(machine->state().gameContent) << "no game before OK";

  tap("CONFIRM");
  tap("OK");
  EXPECT_EQ(harness->ui().dialogCount(), 0U);
  ASSERT_TRUE(machine->state().gameContent);
  EXPECT_EQ(machine->state().gameContent->name, name);

  // Real is chosen on every entry to the difficulty page, also coming back to it.
  EXPECT_TRUE(harness->shows("just like a real life"));
  tap("Tough");
  EXPECT_TRUE(harness->shows("life is tough. Right?"));
  tap("CONFIRM");
  EXPECT_EQ(machine->state().gameContent->difficulty, Difficulty::tough);
  EXPECT_TRUE(harness->shows("Select a save position"));
  tap("Back");
  EXPECT_TRUE(harness->shows("just like a real life"));
  tap("Tough");
  tap("CONFIRM");

  // A used slot asks first; "No" writes nothing.
  EXPECT_TRUE(harness->shows("Day 4"));
  tap("Old");
  EXPECT_TRUE(harness->shows("Do you want to cover this record?"));
  tap("No");
  harness->settle();
  EXPECT_EQ(stage(), GameStage::cover);
  EXPECT_EQ(savedSlots().at("0"), old);
  EXPECT_EQ(saves->getGame(0), old);

  tap("Old");
  tap("Yes");
  EXPECT_EQ(stage(), GameStage::introduction);
  EXPECT_TRUE(harness->shows("I am back"));

  for (int tap = 1; tap < 19; ++tap) harness->tapAt({640, 100});
  EXPECT_TRUE(harness->shows("Great. I am looking forward to see the tower soon."));
  EXPECT_EQ(stage(), GameStage::introduction);
  harness->tapAt({640, 100});
  EXPECT_EQ(stage(), GameStage::day);

  // The day card: nothing but the sky for a second, the field after two and a half.
  EXPECT_FALSE(harness->shows("Day 1"));
  harness->advance(999);
  EXPECT_FALSE(harness->shows("Day 1"));
  harness->advance(1);
  EXPECT_TRUE(harness->shows("Day 1"));
  harness->advance(1499);
  EXPECT_EQ(stage(), GameStage::day);
  harness->advance(1);
  EXPECT_EQ(stage(), GameStage::field);
  EXPECT_TRUE(harness->shows("field stage"));

  const std::vector<GameStage> expected{GameStage::introduction, GameStage::day, GameStage::field};
  EXPECT_EQ(stages->changes, expected) << "exactly one change per screen";

  const GameContent saved = savedSlots().at("0");
  EXPECT_EQ(saved.stage, GameStage::day);
  EXPECT_EQ(saved.name, name);
  EXPECT_EQ(saved.difficulty, Difficulty::tough);
  EXPECT_EQ(saved.savePosition, 0);
  EXPECT_EQ(saved.day, 1);
}

TEST_F(Flow, LoadingShowsTheSlotsAndResumesTheStoredStage) {
  GameContent bo = record("Bo", 3);
  bo.stage = GameStage::tower;
  bo.savePosition = 1;
  seed({{1, bo}});
  start();

  tap("Load Game");
  EXPECT_TRUE(harness->shows("Select a game"));
  EXPECT_TRUE(harness->shows("Bo"));
  EXPECT_TRUE(harness->shows("Day 3"));
  // An empty slot does nothing.
  tap("This is empty");
  harness->settle();
  EXPECT_EQ(stage(), GameStage::cover);
  EXPECT_TRUE(harness->shows("Select a game"));

  tap("Bo");
  EXPECT_EQ(stage(), GameStage::tower);
  EXPECT_EQ(machine->state().gameContent, bo);
  EXPECT_TRUE(harness->shows("tower stage"));
}

TEST_F(Flow, AGameLoadedInTheIntroductionStartsItFromTheFirstLine) {
  GameContent ann = record("Ann", 1);
  ann.savePosition = 2;
  seed({{2, ann}});
  start();
  tap("Load Game");
  tap("Ann");
  EXPECT_EQ(stage(), GameStage::introduction);
  EXPECT_TRUE(harness->shows("I am back"));
}

TEST_F(Flow, ANewGameWalkedWithTheKeyboardAloneFromTheCoverToTheField) {
  start();
  auto key = [&](engine::Key k) {
    harness->press(k);
    harness->advance(600);
  };
  key(SDLK_RETURN);
  EXPECT_TRUE(harness->shows("New Game")) << "Enter with no focus shown presses nothing";
  key(SDLK_TAB);  // the focus shows, on "New Game"
  key(SDLK_DOWN);
  key(SDLK_UP);
  key(SDLK_SPACE);
  ASSERT_TRUE(harness->shows("CONFIRM"));

  // The name page opens with the typing in its field; Enter there asks to confirm, and in
  // the question Esc is "Cancel" and Enter the focused "OK".
  harness->type("Kim");
  key(SDLK_RETURN);
  ASSERT_TRUE(harness->shows("Your name is Kim"));
  key(SDLK_ESCAPE);
  EXPECT_EQ(harness->ui().dialogCount(), 0U);
  key(SDLK_TAB);  // CONFIRM
  key(SDLK_RETURN);
  key(SDLK_RETURN);
  ASSERT_TRUE(machine->state().gameContent);
  EXPECT_EQ(machine->state().gameContent->name, "Kim");

  // Difficulty: the focus comes on the first card; Shift+Tab goes back one.
  ASSERT_TRUE(harness->shows("just like a real life"));
  key(SDLK_TAB);
  harness->keyDown(SDLK_LSHIFT);
  key(SDLK_TAB);
  harness->keyUp(SDLK_LSHIFT);
  key(SDLK_RETURN);  // the first card, "Simple"
  for (int i = 0; i < 3; ++i) key(SDLK_TAB);
  key(SDLK_RETURN);  // CONFIRM
  EXPECT_EQ(machine->state().gameContent->difficulty, Difficulty::simple);
  ASSERT_TRUE(harness->shows("Select a save position"));
  key(SDLK_ESCAPE);  // Back
  ASSERT_TRUE(harness->shows("just like a real life"));
  for (int i = 0; i < 3; ++i) key(SDLK_TAB);
  key(SDLK_RETURN);  // CONFIRM
  key(SDLK_RETURN);  // the first slot, empty
  EXPECT_EQ(stage(), GameStage::introduction);

  // The story goes on at Enter, one line at a time, into the day and the field.
  for (int line = 0; line < 19 && stage() == GameStage::introduction; ++line) key(SDLK_RETURN);
  EXPECT_EQ(stage(), GameStage::day);
  harness->advance(2500);
  EXPECT_EQ(stage(), GameStage::field);
  EXPECT_EQ(savedSlots().at("0").name, "Kim");
}

}  // namespace
}  // namespace orvanta::testing
