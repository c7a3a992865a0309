#include "shell/day_recorder.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <sstream>

#include "store/store_error.h"

namespace orvanta {

namespace {
// Room for about four minutes of turns at 60 a second before the list has to grow.
constexpr std::size_t kTurnsMadeRoomFor = 1 << 14;
}

DayRecorder::DayRecorder(engine::Loop& loop, GlobalMachine& machine, std::unique_ptr<FileSystem> fs,
                         std::filesystem::path file, std::ostream& log)
    : loop_(loop), fs_(std::move(fs)), file_(std::move(file)), log_(log) {
  if (file_.empty()) return;
  stages_ = machine.subscribe([this](const GlobalState& state) { watch(state); });
  turns_ = loop_.onTurn([this](engine::TimePoint now, const std::vector<engine::InputEvent>& events) { turn(now, events); });
}

DayRecorder::~DayRecorder() {
  if (day_) write(true);
}

void DayRecorder::watch(const GlobalState& state) {
  bool onField = state.stage == GameStage::field;
  if (onField && !day_ && state.gameContent) {
    FieldDayReplay day;
    // A fresh chance for every day, unless the days' chance is already fixed (a bot's
    // game from its seed): then the same game records the same day.
    day.seed = std::uint32_t(newDayRandom()());
    seed_.emplace(day.seed);
    engine::Size size = loop_.window().logicalSize();
    day.width = int(size.width);
    day.height = int(size.height);
    day.pixelScale = loop_.window().pixelScale();
    day.start = *state.gameContent;
    day.stepsUs.reserve(kTurnsMadeRoomFor);
    day.stepsUs.push_back(0);  // this turn, the one that shows the field
    lastTurn_ = loop_.now();
    day_ = std::move(day);
    // The last day's file goes now: a game that stops without closing leaves a day
    // that only began, not an older day taken for this one.
    write(false);
  } else if (!onField && day_) {
    // The record as the stage that follows saves it; none after a death or a quit.
    day_->saved = state.gameContent;
    write(true);
    day_.reset();
    seed_.reset();
  }
}

void DayRecorder::turn(engine::TimePoint now, const std::vector<engine::InputEvent>& events) {
  if (!day_) return;
  day_->stepsUs.push_back(std::chrono::duration_cast<std::chrono::microseconds>(now - lastTurn_).count());
  lastTurn_ = now;
  bool focusLost = false;
  for (const auto& event : events) {
    if (std::holds_alternative<engine::CloseRequest>(event)) continue;
    day_->inputs.push_back({day_->stepsUs.size() - 1, event, loop_.window().logicalSize()});
    if (const auto* focus = std::get_if<engine::FocusEvent>(&event)) focusLost = !focus->gained;
  }
  // Perhaps the last the game hears: a hidden page may be closed without a word.
  if (focusLost) write(true);
}

void DayRecorder::write(bool ended) {
  day_->lastTurn = day_->stepsUs.size() - 1;
  std::ostringstream text;
  writeFieldDay(text, *day_, ended);
  const std::string bytes = std::move(text).str();
  try {
    fs_->createFolders(file_.parent_path());
    auto out = fs_->open(file_, FileSystem::Mode::truncate);
    out->writeAt(0, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    out->sync();
  } catch (const StoreError& error) {
    written(error.what());
    return;
  }
  fs_->whenKept(loop_, lifetime_.guard([this](const std::optional<std::string>& refused) { written(refused); }));
}

void DayRecorder::written(const std::optional<std::string>& failure) {
  if (failure && !writeFailed_) log_ << "The day could not be written down: " << *failure << '\n';
  writeFailed_ = failure.has_value();
}

}  // namespace orvanta
