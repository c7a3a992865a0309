// DayChecks: what must hold between the screens of a game, checked as the bot plays.
//
//   - once a day's results are saved, the save file read back equals the record in
//     memory, health lies within 0..1 and the money is a finite number;
//   - blocks are neither made nor lost: those carried home are those placed on the tower
//     plus those in stock (the bot drops none on the field);
//   - the tower's cells are the cells of the blocks placed on it;
//   - no dialog is left open over the next stage;
//   - each field day starts its music from the beginning and stops it when it ends; the
//     ending's music plays once and stops with the ending;
//   - a game that cannot go on returns to the cover without a record.
//
// Each finding is a line of text; none means all held.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/game_stage.h"
#include "field/bag.h"

namespace orvanta::autoplay {

class PlayedGame;

class DayChecks {
 public:
  // The books start from the record the game has now (a loaded game has blocks already).
  void begin(PlayedGame& game);
  void stageChanged(PlayedGame& game, GameStage from, GameStage to);
  // The summary's "OK" took `bag` home.
  void carriedHome(const Bag& bag);
  void placed(int blockIndex, int cells);
  // After a day's results were written.
  void saved(PlayedGame& game);
  // After the game ended without its reward.
  void gameLost(PlayedGame& game);

  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void fail(PlayedGame& game, std::string what);

  std::map<std::int64_t, std::int64_t> carried_;  // blocks in stock at the start, and carried home since
  std::map<std::int64_t, std::int64_t> placed_;
  std::int64_t placedCells_ = 0;
  std::int64_t cellsAtStart_ = 0;
  std::size_t musicBefore_ = 0, musicAtDayStart_ = 0;
  std::size_t audioBefore_ = 0, audioAtEndingStart_ = 0;
  std::vector<std::string> problems_;
};

}  // namespace orvanta::autoplay
