/*
 * Tests the world through a harness that shows a screen, advances time and takes pictures. Most of
 * the tests share a fixture whose screen joins a world to the interface through GameHost; they
 * change components, advance the time so that the world ticks and is drawn, and then compare
 * pixels or what a component recorded. Image copies are tested with a world built directly, and
 * the frame probe by calling tick and renderFrame by hand.
 */
#include "engine/world/world.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "engine/testing/harness.h"
#include "engine/ui/boxes.h"
#include "engine/ui/layout.h"
#include "engine/world/game_view.h"
#include "engine/world/shapes.h"
#include "engine/world/sprite.h"

namespace engine::world {
namespace {

// A component that records what reaches it.
class Probe final : public Component {
 public:
  // Large enough that a press still lands inside when the camera has moved to (1000, 1000).
  Probe() {
    size = {4000, 4000};
    position = {0, 0};
  }
  bool handlesDrags() const override { return true; }
  void onDragStart(Point p) override { drags.push_back(p); }
  void onDragUpdate(Point p) override { drags.push_back(p); }
  void onDragEnd() override { ended = true; }
  // Overwritten by each event, so it holds the set that came with the latest one.
  void onKeyEvent(const KeyEvent& e) override { keys = e.pressed; }
  void update(double) override { ++updates; }

  std::vector<Point> drags;
  bool ended = false;
  KeySet keys;
  int updates = 0;
};

class WorldScreen final : public ui::Screen {
 public:
  explicit WorldScreen(Images& images) : world(images) {}
  void shown() override { host = std::make_unique<GameHost>(ui(), world); }
  void hidden() override { host.reset(); }
  ui::ViewPtr build() override {
    return host->view({{"Banner", [] { return ui::sized(100, 50, ui::decorated({.color = colors::blue})); }}});
  }
  World world;
  // Declared after world so that it is destroyed before it: the host's destructor still calls the
  // world.
  std::unique_ptr<GameHost> host;
};

// The camera looks at the middle of the view, so (200, 150), half of 400 by 300, makes world and
// screen coordinates agree. Tests that leave it there can read pixels at world positions.
struct WorldInView : ::testing::Test {
  testing::Harness h{{.width = 400, .height = 300}};
  WorldScreen* screen = nullptr;
  World* world = nullptr;
  void SetUp() override {
    screen = &h.show<WorldScreen>(h.loop().images());
    world = &screen->world;
    // World origin at the screen's top-left corner.
    world->camera().moveTo({200, 150});
  }
};

TEST_F(WorldInView, PausingStopsWorldTimeButNotRealTimeDelays) {
  int beats = 0;
  auto timer = world->every(milliseconds(100), [&](std::int64_t) { ++beats; });
  auto& probe = world->add(std::make_unique<Probe>());
  h.advance(1000);
  // 1000 ms at one beat per 100 ms makes 10; the tolerance allows for a beat that falls just
  // beside the end.
  EXPECT_NEAR(beats, 10, 1);
  int updates = probe.updates;
  auto frames = world->frames();
  world->pause();
  bool delayRan = false;
  // Asked for while the world is paused, so it can run only because GameHost gave the world the
  // loop's timers.
  auto delay = world->afterRealTime(milliseconds(300), [&] { delayRan = true; });
  h.advance(1000);
  EXPECT_TRUE(delayRan);
  EXPECT_EQ(probe.updates, updates);
  EXPECT_EQ(world->frames(), frames);
  int pausedBeats = beats;
  world->resume();
  h.advance(500);
  // 500 ms bring 5 more beats. A timer that made up for the paused second would bring about 15.
  EXPECT_NEAR(beats, pausedBeats + 5, 1);
}

TEST_F(WorldInView, HigherPrioritiesAreDrawnAboveAndMayChangeEveryFrame) {
  auto& red = world->add(std::make_unique<RectangleComponent>(Size{100, 100}, colors::red));
  auto& green = world->add(std::make_unique<RectangleComponent>(Size{100, 100}, colors::green));
  // Green was added later and would cover red at equal priorities, so red on top shows that the
  // priority decides.
  red.priority = 2;
  h.advance(20);
  EXPECT_EQ(h.screenshot().at(50, 50), colors::red);
  green.priority = 3;
  h.advance(20);
  EXPECT_EQ(h.screenshot().at(50, 50), colors::green);
}

TEST_F(WorldInView, AGroupsMembersAreDrawnAmongItsSiblingsByTheirOwnPriorities) {
  auto& group = world->add(std::make_unique<Component>());
  group.drawChildrenAmongSiblings = true;
  group.position = {10, 0};
  auto& low = group.add(std::make_unique<RectangleComponent>(Size{100, 100}, colors::red));
  auto& high = group.add(std::make_unique<RectangleComponent>(Size{100, 100}, colors::blue));
  auto& between = world->add(std::make_unique<RectangleComponent>(Size{200, 100}, colors::green));
  low.priority = 1;
  between.priority = 2;
  high.priority = 3;
  // On screen this member spans 110 to 210: its own 100 plus the group's 10. The sibling ends at
  // 200, and so would this member without the group's offset, which is why 205 is the telling
  // pixel.
  high.position = {100, 0};
  h.advance(20);
  testing::Picture shot = h.screenshot();
  EXPECT_EQ(shot.at(50, 50), colors::green);   // the low member is under the sibling
  EXPECT_EQ(shot.at(150, 50), colors::blue);   // the high one is above it, moved with its group
  EXPECT_EQ(shot.at(205, 50), colors::blue);   // members move with their group
  // A member may move through the sibling's depth from one frame to the next.
  low.priority = 5;
  // This merely marks the component. As the paused world runs no tick to flush it, the next
  // picture depends on renderMerged passing over marked members.
  high.removeFromParent();
  world->pause();  // a removed component is not drawn, also while the world stands still
  h.advance(20);
  shot = h.screenshot();
  EXPECT_EQ(shot.at(50, 50), colors::red);
  EXPECT_EQ(shot.at(150, 50), colors::green);
}

TEST_F(WorldInView, AMirroredSpriteShowsItsRightSideOnTheLeft) {
  // Two pixels stretched over 100 units give 50 to each, so x = 25 and x = 75 read the middle of
  // either half.
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  static_cast<Uint32*>(pixels->pixels)[0] = 0xFFF44336;  // red on the left
  static_cast<Uint32*>(pixels->pixels)[1] = 0xFF4CAF50;  // green on the right
  auto image = std::make_shared<Image>(h.loop().window().device(), pixels, Smoothing::nearest);
  auto& sprite = world->add(std::make_unique<SpriteComponent>(image));
  sprite.size = {100, 50};
  h.advance(20);
  EXPECT_EQ(h.screenshot().at(25, 25), colors::red);
  sprite.flipX = true;
  h.advance(20);
  EXPECT_EQ(h.screenshot().at(25, 25), colors::green);
  EXPECT_EQ(h.screenshot().at(75, 25), colors::red);
}

TEST_F(WorldInView, TheCameraFollowsItsTargetWithinItsBounds) {
  auto& target = world->add(std::make_unique<RectangleComponent>(Size{10, 10}, colors::red));
  // With a centred anchor, position is the middle of the rectangle, the very point the camera is
  // expected to look at.
  target.anchor = Anchor::center();
  world->camera().follow(&target);
  world->camera().setBounds(200, 150, 1000, 800);
  target.position = {600, 400};
  h.advance(20);
  // The view then starts at (400, 250), which puts the target at (200, 150) on the screen.
  EXPECT_EQ(world->camera().centre(), (Point{600, 400}));
  // The target is drawn at the middle of the screen.
  EXPECT_EQ(h.screenshot().at(200, 150), colors::red);
  target.position = {50, 5000};
  h.advance(20);
  // The bounds limit the camera's centre: x = 50 is raised to 200 and y = 5000 is lowered to 800.
  EXPECT_EQ(world->camera().centre(), (Point{200, 800}));
  // A rectangle turned inside out holds the camera at its middle.
  world->camera().setBounds(500, 150, 300, 800);
  h.advance(20);
  // The left bound 500 and the right bound 300 have their middle at (500 + 300) / 2 = 400.
  EXPECT_EQ(world->camera().centre().x, 400);
}

TEST_F(WorldInView, DragsArriveInScreenCoordinatesAndKeysAsTheHeldSet) {
  auto& probe = world->add(std::make_unique<Probe>());
  // Moves the camera so that the two coordinate systems differ: screen (100, 100) is now world
  // (900, 950), and a drag passed on in world coordinates would fail the checks below.
  world->camera().moveTo({1000, 1000});
  h.drag({100, 100}, {140, 100}, 2);
  // An assertion that ends the test, since front and back may not be called on an empty vector.
  ASSERT_GE(probe.drags.size(), 2u);
  EXPECT_EQ(probe.drags.front(), (Point{100, 100}));
  EXPECT_EQ(probe.drags.back(), (Point{140, 100}));
  EXPECT_TRUE(probe.ended);
  h.keyDown(SDLK_UP);
  h.keyDown(SDLK_a);
  EXPECT_EQ(probe.keys, (KeySet{SDLK_UP, SDLK_a}));
  h.keyUp(SDLK_UP);
  // The release has to reach the component as well, or the set would still hold both keys.
  EXPECT_EQ(probe.keys, (KeySet{SDLK_a}));
}

TEST_F(WorldInView, NamedOverlaysShowAboveTheWorld) {
  world->add(std::make_unique<RectangleComponent>(Size{400, 300}, colors::red));
  world->addOverlay("Banner");
  // WorldScreen has no builder for this name, so GameHost::view passes over it and the banner
  // still shows.
  world->addOverlay("Nameless");
  h.advance(20);
  // The banner covers 100 by 50 from the top-left corner, so (10, 10) lies on it and shows the red
  // world once it is removed.
  EXPECT_EQ(h.screenshot().at(10, 10), colors::blue);
  world->removeOverlay("Banner");
  h.advance(20);
  EXPECT_EQ(h.screenshot().at(10, 10), colors::red);
}

// A long game makes a world a day; the copies each one had made must not pile up.
TEST(WorldCopies, TheCopiesMadeDuringAWorldGoWithIt) {
  testing::Harness h{{.width = 100, .height = 100}};
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("orvanta-world-copies-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  static_cast<Uint32*>(dot->pixels)[0] = 0xFFFF0000u;
  ASSERT_EQ(SDL_SaveBMP(dot, (dir / "dot.bmp").string().c_str()), 0);
  SDL_FreeSurface(dot);
  const Assets assets(dir);
  Images images(h.loop().window().device(), assets);
  auto image = images.load("dot.bmp", Smoothing::nearest);
  ASSERT_TRUE(image) << image.error();
  const Image::Part whole{0, 0, 2, 1};
  {
    // Lives in a block of its own, so that its destructor drops the copies before the checks
    // below, while image itself lives on.
    World day(images);
    // Each copy is made on its second ask.
    image.value()->scaledPart(whole, 8, 4, false);
    image.value()->turnedPart(whole, 8, 4, 30, false);
    ASSERT_NE(image.value()->scaledPart(whole, 8, 4, false), nullptr);
    ASSERT_NE(image.value()->turnedPart(whole, 8, 4, 30, false).texture, nullptr);
  }
  // Gone with the world: the next one notes the size again before copying it.
  EXPECT_EQ(image.value()->scaledPart(whole, 8, 4, false), nullptr);
  EXPECT_EQ(image.value()->turnedPart(whole, 8, 4, 30, false).texture, nullptr);
  // A copy on the second ask shows that the empty answers above came from forgotten copies, not
  // from copying having stopped working.
  EXPECT_NE(image.value()->scaledPart(whole, 8, 4, false), nullptr);
  std::filesystem::remove_all(dir);
}

// A frame probe that writes down the steps as an outline: "(draw R (draw M))".
class StepOutline final : public FrameProbe {
 public:
  explicit StepOutline(std::map<const Component*, std::string> names) : names_(std::move(names)) {}
  // A step without a component, such as the timers, is written by its name alone; a component
  // missing from the map shows as a question mark.
  void enter(const Component* c, const char* step) override {
    text.append("(").append(step);
    if (c) text.append(" ").append(names_.contains(c) ? names_.at(c) : "?");
  }
  void leave() override { text += ")"; }
  std::string text;

 private:
  std::map<const Component*, std::string> names_;
};

TEST_F(WorldInView, AFrameProbeIsToldEachStepNestedAsTheTreeAndGroupsAreDrawn) {
  auto& parent = world->add(std::make_unique<Component>());
  auto& child = parent.add(std::make_unique<RectangleComponent>(Size{10, 10}, colors::red));
  auto& group = world->add(std::make_unique<Component>());
  group.drawChildrenAmongSiblings = true;
  auto& member = group.add(std::make_unique<RectangleComponent>(Size{10, 10}, colors::blue));
  // Sorted together these give member 0, parent 1, group 2, which differs from the order in which
  // they were added.
  parent.priority = 1, group.priority = 2, member.priority = 0;
  h.advance(20);
  StepOutline outline({{world, "W"}, {&parent, "P"}, {&child, "C"}, {&group, "G"}, {&member, "M"}});
  world->setFrameProbe(&outline);
  world->tick(1.0 / 60);
  // Updating follows the tree, so M stays nested in G here, although it is drawn apart from it
  // below.
  EXPECT_EQ(outline.text, "(timers)(update W(update P(update C))(update G(update M)))(camera)(collisions)(removals)");
  outline.text.clear();
  Canvas& canvas = h.loop().canvas();
  canvas.begin(1, colors::black);
  world->renderFrame(canvas);
  // The member comes before its group's own drawing, in its place by priority.
  EXPECT_EQ(outline.text, "(draw W(draw M)(draw P(draw C))(draw G))");
  // The outline is a local that ends before the fixture's world does, so the world must let go of
  // it here.
  world->setFrameProbe(nullptr);
  outline.text.clear();
  world->tick(1.0 / 60);
  EXPECT_EQ(outline.text, "");
}

}  // namespace
}  // namespace engine::world
