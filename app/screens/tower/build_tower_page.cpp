/*
 * Draws the tower screen from the state of its TowerMachine and turns drags, drops and button
 * presses into events for that machine. When the machine reports a finished tower, the
 * subscription made in the constructor starts the star burst and the timer that opens the victory
 * dialog. Timers, dialogs and the subscription all call back into the page, so end() stops them
 * before it closes the machine.
 */
#include "screens/tower/build_tower_page.h"

#include <any>
#include <string>

#include "engine/ui/focus.h"
#include "engine/ui/animation.h"
#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/drag.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "screens/common/building_block_widget.h"
#include "screens/tower/tower_buttons.h"
#include "screens/tower/victory_dialog.h"
#include "tower/building_block.h"

namespace orvanta {

using namespace engine::ui;

namespace {

// Need not match the burst's own 1/60 s step, because StarBurst carries the rest over: the first
// 16 ms tick moves nothing, the second brings the sum to 32 ms and makes one step.
constexpr int kBurstStepMs = 16;
constexpr float kOption = 100;
constexpr float kBadge = 24;
constexpr float kButtonMargin = 8;
const engine::Color kBadgeBrown = engine::Color::rgb(0x795548);

// A handle is empty until its dialog has been opened, so end() can pass all three without knowing
// which were shown.
void closeIfOpen(const DialogHandle& dialog) {
  if (dialog) dialog->close();
}

}  // namespace

BuildTowerPage::BuildTowerPage(GlobalMachine& machine)
    : global_(machine), tower_(std::make_unique<TowerMachine>(machine)) {
  watch(*tower_);
  finishWatch_ = tower_->subscribe([this](const TowerState& state) {
    // The tower can only grow, so it is finished once; blocks placed afterwards change
    // nothing here.
    if (!state.isFinish || finished_) return;
    // Never reset, which gives one celebration per page; askToExit() reads it too.
    finished_ = true;
    celebrate();
  });
}

BuildTowerPage::~BuildTowerPage() { end(); }

void BuildTowerPage::shown() {
  // A tower finished on an earlier visit (the window was closed before the victory was
  // taken): the machine learns it only on a drop, so an empty one is made for the player,
  // which changes nothing but lets the celebration and the victory follow.
  if (tower_->isFinish()) {
    const auto& stock = tower_->state().blocks;
    if (!stock.empty()) tower_->add(TowerEvent::accept(stock.begin()->first));
  }
  const auto& record = global_.state().gameContent;
  const bool* hinted = record ? record->hintShown.find(GameStage::tower) : nullptr;
  // The tutorial is left out only when the entry exists and is true; a missing record or a missing
  // entry counts as not yet shown.
  if (hinted && *hinted) return;
  tutorialTimer_ = ui().loop().timers().after(engine::milliseconds(tutorialAfterMs), [this] { openTutorial(); });
}

void BuildTowerPage::hidden() { end(); }

// Runs from hidden() and again from the destructor, so each step must bear being repeated. The
// timers go first so that none opens a dialog during the teardown, and the finish subscription
// goes before close() so that nothing the machine reports while closing can start a celebration.
void BuildTowerPage::end() {
  tutorialTimer_.cancel();
  victoryTimer_.cancel();
  burstTimer_.cancel();
  closeIfOpen(tutorialDialog_);
  closeIfOpen(exitDialog_);
  closeIfOpen(victoryDialog_);
  finishWatch_.cancel();
  tower_->close();
}

void BuildTowerPage::openTutorial() {
  // Kept in a member because the dialog's builder calls it for as long as the dialog is up; it has
  // to exist before showDialog().
  tutorial_ = std::make_unique<TowerTutorialDialog>(
      global_, [this] { tutorialDialog_->close(); }, [this] { markNeedsBuild(); });
  tutorialDialog_ = ui().showDialog([this] { return tutorial_->build(); });
}

void BuildTowerPage::askToExit() {
  // Once the tower is finished the day does not end here: the victory is on its way.
  if (finished_) return;
  exitDialog_ = ui().showDialog([this] {
    return alertDialog({.content = "Finish the tower building?",
                        .actions = {
                            button(ButtonKind::text, "Yes",
                                   [this] {
                                     // Closed before the event goes out, since the stage change
                                     // can take this page away together with the handle.
                                     exitDialog_->close();
                                     global_.add(GlobalEvent::dayPass());
                                   }),
                            goesBack(button(ButtonKind::text, "No", [this] { exitDialog_->close(); })),
                        }});
  });
}

void BuildTowerPage::celebrate() {
  // From the middle of the tower area, wherever it is laid out (see celebration()).
  burst_.start({0, 0});
  // The first tick measures its time from here, so this must be set before the timer starts.
  burstClock_ = ui().now();
  // The stars move on the clock, not on painting, so they end on time even when no
  // frame is drawn.
  burstTimer_ = ui().loop().timers().every(engine::milliseconds(kBurstStepMs), [this](std::int64_t) {
    const engine::TimePoint now = ui().now();
    // Real time since the last tick, so a late tick catches up: 40 ms gives two steps of 1/60 s
    // and leaves about 6.7 ms for the next.
    burst_.advance(engine::toSeconds(now - burstClock_));
    burstClock_ = now;
    if (!burst_.running()) {
      burstTimer_.cancel();
      markNeedsBuild();  // the burst's view goes
    }
    // A repaint is enough while the stars fly, because the painter reads burst_ each time it
    // draws; a rebuild is needed only to add or remove the layer.
    ui().requestFrame();
  });
  markNeedsBuild();
  victoryTimer_ = ui().loop().timers().after(engine::milliseconds(victoryAfterMs), [this] {
    victoryDialog_ = ui().showDialog([this] { return VictoryDialog{global_, [this] { victoryDialog_->close(); }}.build(); },
                                     {.dismissible = false});
  });
}

ViewPtr BuildTowerPage::build() {
  return stack(
      {
          image("assets/images/grey_sky.jpg", {.fit = Fit::cover}),
          byOrientation([this](Orientation orientation, engine::Size room) {
            return orientation == Orientation::portrait ? portrait(room) : landscape(room);
          }),
          positioned({.left = kButtonMargin, .top = kButtonMargin},
                     towerButton(TowerIcon::exit, exitButtonName, [this] { askToExit(); })),
      },
      Alignment::topLeft(), true);
}

ViewPtr BuildTowerPage::portrait(engine::Size room) {
  // The ground strip and the dragged picture are both measured from the full height. A room of 720
  // x 1280 gives a strip of about 85 and a tower area about 1055 high; the clamp keeps the area
  // from going negative in a very low window.
  const float s = room.height;
  const float strip = s / 15;
  const TowerArea area{room.width, std::max(0.f, s - strip - stockRowHeight)};
  auto stock = row({expanded(scroll(stockScroll_, Axis::horizontal, row(blockOptions(s)))),
                    padding(Insets::all(kButtonMargin), rotateButton())});
  return column({towerArea(area), groundStrip(room.width, strip),
                 decorated({.color = engine::colors::black}, sized(room.width, stockRowHeight, stock))});
}

ViewPtr BuildTowerPage::landscape(engine::Size room) {
  const float s = room.height;
  const float strip = s / 15;
  // A room of 1280 x 720 leaves the tower 1130 wide and, above a strip of 48, 672 high.
  const float width = std::max(0.f, room.width - stockColumnWidth);
  const TowerArea area{width, s - strip};
  auto stock = column({expanded(scroll(stockScroll_, Axis::vertical, column(blockOptions(s)))),
                       padding(Insets::all(kButtonMargin), rotateButton())},
                      {.fill = true});
  return row({column({towerArea(area), groundStrip(width, strip)}),
              decorated({.color = engine::colors::black}, sized(stockColumnWidth, s, stock))});
}

ViewPtr BuildTowerPage::towerArea(TowerArea area) {
  std::vector<ViewPtr> layers{towerCells(tower_->state(), area)};
  // Pinned to all four edges, so the middle that celebration() works out is the middle of the
  // tower area.
  if (burst_.running()) layers.push_back(positioned({.left = 0, .top = 0, .right = 0, .bottom = 0}, celebration()));
  DropTargetOptions target{
      .id = "tower",
      .accepts = [](const std::any& data) { return data.type() == typeid(std::int64_t); },
      .onMove =
          [this, area](const DragInfo& info) {
            // Left edge of the dragged picture within the tower area: a picture at x = 420 over a
            // target starting at 100 gives 320. It is this edge, not the pointer, that chooses the
            // column.
            const float imageLeft = info.feedbackTopLeft.x - info.target.x;
            tower_->add(TowerEvent::updatePosition(area.columnAt(imageLeft), std::any_cast<std::int64_t>(info.data)));
          },
      .onLeave = [this](const DragInfo&) { tower_->add(TowerEvent::cancel()); },
      .onDrop = [this](const DragInfo& info) { tower_->add(TowerEvent::accept(std::any_cast<std::int64_t>(info.data))); },
  };
  return dropTarget(std::move(target), sized(area.width, area.height, stack(std::move(layers))));
}

ViewPtr BuildTowerPage::celebration() {
  return painted([this](engine::Canvas& canvas, engine::Size area) {
    const engine::Point middle{area.width / 2, area.height / 2};
    for (const auto& particle : burst_.particles()) {
      const float half = particle.size.width / 2;
      std::vector<engine::Point> outline = drawStar(particle.size);
      // drawStar() puts the star's centre at half its width on both axes, so that half is taken
      // off again to centre it on the particle. In a 400 x 600 area, a star 20 wide at position
      // (10, -20) is centred on (210, 280).
      for (auto& p : outline) p = p + middle + particle.position - engine::Point{half, half};
      canvas.fillPath(outline, particle.color.withOpacity(burst_.opacityOf(particle)));
    }
  });
}

std::vector<ViewPtr> BuildTowerPage::blockOptions(float screenHeight) {
  const TowerState& state = tower_->state();
  std::vector<ViewPtr> options;
  // The index is the block's kind, the key in the stock and the drag's data all at once.
  for (std::int64_t index = 0; index < static_cast<std::int64_t>(availableBlocks().size()); ++index) {
    const std::int64_t* count = state.blocks.find(index);
    if (!count || *count <= 0) continue;  // a kind not owned takes no room
    const int kind = static_cast<int>(index);
    const int rotation = state.rotation;
    auto badge = decorated({.color = kBadgeBrown, .radius = kBadge / 2},
                           sized(kBadge, kBadge, center(text(std::to_string(*count), {.size = 12}))));
    auto frame = decorated({.borderColor = engine::colors::white.withOpacity(0.6f), .borderWidth = 1, .radius = 12},
                           stack({sized(kOption, kOption, BuildingBlockWidget{kind, rotation}.build()),
                                  positioned({.right = 0, .bottom = 0}, badge)}));
    // The dragged picture is larger or smaller than the 100-wide option, depending on the screen:
    // at a height of 720 it is 144 wide.
    const float side = screenHeight / 5;
    options.push_back(padding(Insets::all(kButtonMargin),
                              dragSource({.data = index,
                                          .feedback =
                                              [kind, rotation, side] {
                                                // Kind, rotation and side are captured by value
                                                // because this runs after blockOptions() has
                                                // returned.
                                                return opacity(0.5f, sized(side, side, BuildingBlockWidget{kind, rotation}.build()));
                                              }},
                                         frame)));
  }
  return options;
}

ViewPtr BuildTowerPage::rotateButton() {
  // Changes the one rotation in the machine's state that every option is drawn with, so the whole
  // stock turns together.
  return towerButton(TowerIcon::rotateLeft, rotateButtonName, [this] { tower_->add(TowerEvent::rotate()); });
}

}  // namespace orvanta
