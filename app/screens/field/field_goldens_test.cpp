// Pictures of the field screen's overlays in landscape (1280 x 720) and portrait
// (720 x 1280), compared with the goldens in goldens/. They stand over a plain ground
// rather than the day's mountain, which is different every day.
#include <gtest/gtest.h>

#include "core/testing/recording_slots.h"
#include "engine/testing/harness.h"
#include "engine/ui/boxes.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "field/testing/recording_music.h"
#include "screens/field/field_overlay.h"

namespace orvanta {
namespace {

// The field's overlays over a plain ground, with the day's machine and an idle world.
class OverlayStage final : public engine::ui::Screen {
 public:
  OverlayStage(GlobalMachine& global, GameState player) : global_(global), machine_(std::move(player)) {}

  // Valid only between shown() and hidden(), while the world exists.
  OrvantaGame& game() { return *world_; }

  void shown() override {
    // Built in order of dependence: the screen refers to the world and the overlays refer to the
    // screen. The pause and the preferences stay null here.
    world_ = std::make_unique<OrvantaGame>(ui().loop().images(), machine_, music_);
    screen_ = std::make_unique<FieldScreen>(FieldScreen{ui(), *world_, machine_, global_});
    overlays_ = std::make_unique<FieldOverlays>(*screen_);
    // Opening a name on the world changes nothing on this screen by itself; the listener asks for
    // the rebuild that runs sync() and draws it.
    world_->setOverlayListener([this] { markNeedsBuild(); });
  }
  // The reverse of the order in shown(), so that no overlay outlives the screen and world it
  // refers to.
  void hidden() override {
    overlays_.reset();
    screen_.reset();
    world_.reset();
  }
  engine::ui::ViewPtr build() override {
    // Runs before the names are walked, so that each known open name has its builder. at() throws
    // for a name that makeFieldOverlay() does not know.
    auto builders = overlays_->sync();
    std::vector<engine::ui::ViewPtr> layers{engine::ui::decorated({.color = engine::Color::rgb(0x4E5B3C)})};
    // The ground lies at the bottom and the overlays follow in the order they were opened, the
    // latest on top.
    for (const auto& name : world_->overlays()) layers.push_back(builders.at(name)());
    return engine::ui::stack(std::move(layers), engine::ui::Alignment::topLeft(), true);
  }

 private:
  GlobalMachine& global_;
  // The machine and the music are declared before the world, which is given both, so they are
  // destroyed after it.
  GameMachine machine_;
  RecordingMusic music_;
  std::unique_ptr<OrvantaGame> world_;
  std::unique_ptr<FieldScreen> screen_;
  std::unique_ptr<FieldOverlays> overlays_;
};

struct Size {
  int width, height;
  // For a landscape picture this gives "_1280x720.png".
  std::string suffix() const {
    std::string s = "_";
    s.append(std::to_string(width)).append("x").append(std::to_string(height)).append(".png");
    return s;
  }
};

class FieldGoldens : public ::testing::TestWithParam<Size> {
 protected:
  // Runs after the members below are initialised, so money is already 5 and the global machine
  // exists.
  FieldGoldens() {
    GameContent record = GameContent::newGame("Ann");
    record.money = money;
    global.add(GlobalEvent::loadGame(record));
  }

  // The field with `names` open in this order, for a player carrying `items`.
  OverlayStage& show(std::vector<std::string> names, Bag items = {}) {
    GameState player;
    player.health = 0.6;
    // The state does not work out its own weight, so it is summed here, before the items are moved
    // away on the next line.
    for (const auto& [slot, item] : items) player.weight += item.weight();
    player.items = std::move(items);
    global.add(GlobalEvent::loadGame(*global.state().gameContent));
    auto& stage = h.show<OverlayStage>(global, player);
    for (const auto& name : names) stage.game().addOverlay(name);
    h.settle();
    return stage;
  }
  void expectGolden(const std::string& name) {
    // The size is part of the file name, so each orientation has its own golden, such as
    // bag_720x1280.png.
    std::string file = name;
    file.append(GetParam().suffix());
    auto result = engine::testing::compareWithGolden(h.screenshot(), std::string(FIELD_GOLDEN_DIR) + "/" + file);
    EXPECT_TRUE(result.matches) << file << ": " << result.message;
  }

  double money = 5.0;
  // The global machine is built on the slots, and both stand before the harness so that they
  // outlive it.
  RecordingSlots slots;
  GlobalMachine global{slots};
  engine::testing::Harness h{{.width = GetParam().width, .height = GetParam().height}};
};

PickableItem trash(const char* description, const char* image, double weight, double price) {
  return PickableItem::normal(description, image, weight, price);
}

TEST_P(FieldGoldens, HealthBar) {
  show({"HealthBar"});
  expectGolden("health_bar");
}

TEST_P(FieldGoldens, TutorialPages) {
  show({"HealthBar", "Tutorial"});
  // The first picture is taken before any tap, so three taps on "Next" give the pages 0 to 3.
  for (int page = 0; page < 4; ++page) {
    if (page > 0) h.tap("Next");
    expectGolden(std::string("tutorial_").append(std::to_string(page)));
  }
}

TEST_P(FieldGoldens, BagWithItems) {
  // The weights add up to 0.7 + 4 + 1.2 + 4.5 + 3 + 4 = 17.4, which the header shows as 17. Slots
  // 7 and 29 leave gaps in the grid.
  show({"HealthBar", "Bag"}, Bag{{0, trash("A coke can.", "can", 0.7, 0.3)},
                                 {1, PickableItem::building(3, 4)},
                                 {2, trash("A glass bottle.", "bottle", 1.2, 0.45)},
                                 {3, trash("Some wood.", "wood", 4.5, 1.1)},
                                 {7, PickableItem::building(6, 3)},
                                 {29, PickableItem::building(0, 4)}});
  // Select the bottle: slots of 368 / 6 under the header's 32-high row, centred across.
  engine::Rect header = h.rectOf("Weight: 17/50");
  const float side = 368.f / 6;
  // The grid starts 184, half of 368, left of the middle, and slot 2 has its centre 2.5 slots
  // further on: 640 - 184 + 153.3 = 609.3 in landscape. Downwards, 16 is half the header's row and
  // 8 more leads to the slots.
  h.tapAt({float(GetParam().width) / 2 - 184 + side * 2.5f, header.center().y + 16 + 8 + side / 2});
  // Shows that the tap met the bottle, so a missed slot fails here and not just as a different
  // picture.
  EXPECT_TRUE(h.shows("item weight: 1.2"));
  expectGolden("bag");
}

TEST_P(FieldGoldens, SummaryOfADayWithBlocks) {
  // Two blocks of kind 4 stand around one of kind 0, so the kinds are counted across the bag and
  // not by neighbours. The trash brings 0.3 + 1.1 = 1.4.
  show({"HealthBar", "Summary"}, Bag{{0, PickableItem::building(4, 4)},
                                     {1, trash("A coke can.", "can", 0.7, 0.3)},
                                     {2, PickableItem::building(0, 4)},
                                     {3, PickableItem::building(4, 4)},
                                     {4, trash("Some wood.", "wood", 4.5, 1.1)}});
  expectGolden("summary");
}

TEST_P(FieldGoldens, SummaryWithoutMoneyForTheFamily) {
  money = 1.5;
  // The constructor has already loaded a record with 5, so changing the field alone would not
  // reach the global machine. 1.5 - 2 leaves the family half a dollar short.
  global.add(GlobalEvent::updateMoney(money));
  show({"HealthBar", "Summary"});
  expectGolden("summary_no_money");
}

TEST_P(FieldGoldens, DeathScreen) {
  show({"HealthBar", "Dead"});
  // By now the fade, over at 100 + 1500 = 1600 ms, has ended and the text, due at 1800 ms, is up.
  h.advance(1800);
  expectGolden("dead");
}

// Each test runs once per size, and the name generator puts the orientation into the test's name.
INSTANTIATE_TEST_SUITE_P(Orientations, FieldGoldens, ::testing::Values(Size{1280, 720}, Size{720, 1280}),
                         [](const auto& p) { return p.param.width > p.param.height ? "landscape" : "portrait"; });

}  // namespace
}  // namespace orvanta
