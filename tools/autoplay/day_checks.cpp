/*
 * Keeps a ledger beside the game and compares it with the game's record and save file, storing
 * what differs as lines of text. begin() opens the ledger; carriedHome() and placed() must have
 * entered the day's blocks before saved() weighs them against the stock and the tower.
 * stageChanged() compares the recorded sounds from marks that it moves itself at stage changes. A
 * finding throws nothing: fail() stores it and the checks go on.
 */
#include "tools/autoplay/day_checks.h"

#include <cmath>

#include "core/text_form.h"
#include "field/orvanta_game.h"
#include "tools/autoplay/played_game.h"

namespace orvanta::autoplay {

namespace {

std::string fieldTrackStart() {
  return "play " + std::string(OrvantaGame::musicAsset) + " at " + std::to_string(OrvantaGame::musicVolume);
}

const char* endingTrack = "assets/audio/allegro.mp3";

template <class Calls>
std::string listed(const Calls& calls, std::size_t from) {
  std::string out = "[";
  for (std::size_t i = from; i < calls.size(); ++i) out += (i > from ? ", " : "") + calls[i];
  return out + "]";
}

}  // namespace

void DayChecks::fail(PlayedGame& game, std::string what) {
  const auto& record = game.machine().state().gameContent;
  problems_.push_back("day " + (record ? std::to_string(record->day) : std::string("-")) + ": " + std::move(what));
}

void DayChecks::begin(PlayedGame& game) {
  carried_.clear();
  placed_.clear();
  placedCells_ = 0;
  cellsAtStart_ = 0;
  if (const auto& record = game.machine().state().gameContent) {
    // Stock already held counts as carried, so the balance also holds for a loaded game: 3 in
    // stock, 2 brought home and 4 placed must leave 1.
    for (const auto& [kind, count] : record->blocks) carried_[kind] += count;
    for (const auto& [column, height] : record->builtTower) cellsAtStart_ += height;
  }
}

void DayChecks::stageChanged(PlayedGame& game, GameStage from, GameStage to) {
  if (auto open = game.screen().ui().dialogCount(); open > 0) {
    fail(game, std::to_string(open) + " dialog(s) still open on the " + std::string(text::of(to)) + " screen after " +
                   std::string(text::of(from)));
  }
  // The field starts its music as it is made, before this is called: the day's music
  // is counted from the stage before.
  const auto& music = game.fieldMusic().calls;
  // Must read the old mark before the next line moves it: with 2 calls noted at the last change
  // and the new field's play making 3, the day's slice starts at 2 and includes that play.
  if (to == GameStage::field) musicAtDayStart_ = musicBefore_;
  musicBefore_ = music.size();
  if (from == GameStage::field) {
    const std::vector<std::string> expected{fieldTrackStart(), "stop"};
    // The min keeps the start inside a list that is shorter than the mark; the slice is then empty
    // and counts as a finding.
    const std::vector<std::string> heard(music.begin() + std::ptrdiff_t(std::min(musicAtDayStart_, music.size())), music.end());
    if (heard != expected) fail(game, "the field's music was " + listed(music, musicAtDayStart_));
  }
  const auto& audio = game.audio().calls;
  if (to == GameStage::ending) audioAtEndingStart_ = audioBefore_;
  audioBefore_ = audio.size();
  if (from == GameStage::ending) {
    const std::vector<std::string> expected{"player", "play " + std::string(endingTrack), "stop", "release"};
    const std::vector<std::string> heard(audio.begin() + std::ptrdiff_t(std::min(audioAtEndingStart_, audio.size())), audio.end());
    if (heard != expected) fail(game, "the ending's sound was " + listed(audio, audioAtEndingStart_));
  }
  // By a day's card every sound before it has been checked.
  if (to == GameStage::day) {
    game.forgetSounds();
    // The marks index the lists just emptied, so they return to 0 with them; a mark left at 2
    // would cut the next day's play and stop out of its slice.
    musicBefore_ = audioBefore_ = 0;
  }
}

void DayChecks::carriedHome(const Bag& bag) {
  for (const auto& [slot, item] : bag) {
    if (const auto* block = item.asBuilding()) ++carried_[block->blockIndex];
  }
}

void DayChecks::placed(int blockIndex, int cells) {
  ++placed_[blockIndex];
  placedCells_ += cells;
}

void DayChecks::saved(PlayedGame& game) {
  const auto& record = game.machine().state().gameContent;
  if (!record) return fail(game, "no record after a day");
  if (auto failure = game.lastWriteFailure()) fail(game, "a save failed: " + *failure);
  auto saved = game.savedGames();
  // A game without a slot looks for -1, which is never found, since savedGames() takes only keys
  // made of digits; it is then reported below.
  auto slot = saved.find(record->savePosition.value_or(-1));
  if (slot == saved.end()) {
    fail(game, "the save file holds nothing for the game's slot");
  } else if (!(slot->second == *record)) {
    fail(game, "the save file holds " + slot->second.toString() + " but the game has " + record->toString());
  }
  // Written as a negation so that NaN, which fails both comparisons, is reported too.
  if (!(record->health >= 0 && record->health <= 1)) fail(game, "health out of bounds: " + text::of(record->health));
  if (!std::isfinite(record->money)) fail(game, "money is not a number: " + text::of(record->money));

  for (const auto& [kind, count] : carried_) {
    const std::int64_t stock = record->blocks.valueOr(kind, 0);
    const auto on = placed_.find(kind);
    const std::int64_t placed = on == placed_.end() ? 0 : on->second;
    if (count != placed + stock) {
      fail(game, "blocks of kind " + std::to_string(kind) + ": " + std::to_string(count) + " carried home, " +
                     std::to_string(placed) + " placed, " + std::to_string(stock) + " in stock");
    }
  }
  std::int64_t cells = 0;
  for (const auto& [column, height] : record->builtTower) cells += height;
  // With 12 cells at the start and blocks of 4 and 3 placed since, the heights must add up to 19.
  if (cells != cellsAtStart_ + placedCells_) {
    fail(game, "the tower has " + std::to_string(cells) + " cells, the blocks placed " +
                   std::to_string(cellsAtStart_ + placedCells_));
  }
}

void DayChecks::gameLost(PlayedGame& game) {
  const auto& state = game.machine().state();
  if (state.stage != GameStage::cover || state.gameContent) fail(game, "a lost game did not end at the cover without a record");
}

}  // namespace orvanta::autoplay
