// TowerMachine: the rules of building the tower.
//
// "No block can be hanging in the air": a cell of a block may be placed only if every
// layer below it in its column is filled, by the tower or by the same block. A dragged
// block drops straight down until its first cell meets the tower or the ground; the
// preview splits its cells into those that may be placed and those that may not, and a
// drop with any cell that may not is refused as a whole. The tower is finished when all
// five columns are at least six layers high.
//
// Events naming a block kind outside the catalogue, a tower missing a column the block
// covers, or a drop of a kind the player owns none of leave the tower and stock as they
// were.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/global_machine.h"
#include "engine/state/state_machine.h"
#include "tower_event.h"
#include "tower_state.h"

namespace orvanta {

class TowerMachine : public engine::StateMachine<TowerState, TowerEvent> {
 public:
  // The columns of the tower and the height every one of them must reach.
  static constexpr std::int64_t kColumns = 5;
  static constexpr std::int64_t kGoalHeight = 6;

  // Starts from the tower and blocks of the global machine's current record, which must
  // be present (the tower screen only exists during a game); throws std::logic_error
  // otherwise. `globalMachine` must outlive this machine.
  explicit TowerMachine(GlobalMachine& globalMachine);

  // True if every column of the current tower is at least kGoalHeight high.
  bool isFinish() const;

  // Ends the machine, then hands the block counts and the tower back to the global
  // machine (updateBlock, then updateTower). Only the first call hands them back.
  void close() override;

  // On an ascending list of distinct layers: nothing if it runs 0, 1, 2, ... to its end
  // (or is empty); the first element minus 1 if it does not start at 0; otherwise the
  // first missing layer.
  static std::optional<std::int64_t> isConsecutive(const std::vector<std::int64_t>& layers);

 protected:
  void handle(const TowerEvent& event) override;

 private:
  void updatePosition(std::int64_t column, std::int64_t index);
  void rotate();
  void accept(std::int64_t index);
  void cancel();

  GlobalMachine& globalMachine_;
};

}  // namespace orvanta
