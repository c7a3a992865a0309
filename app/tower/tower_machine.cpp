#include "tower_machine.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "building_block.h"

namespace orvanta {

namespace {

TowerState initialState(const GlobalMachine& globalMachine) {
  const auto& record = globalMachine.state().gameContent;
  if (!record) throw std::logic_error("TowerMachine needs a game record");
  TowerState state;
  state.towerBuilt = record->builtTower;
  state.blocks = record->blocks;
  return state;
}

constexpr int columnInBox(int cell) { return cell % 3; }
// Rows count down from the top of the box; layers count up from its bottom row.
constexpr std::int64_t layerInBox(int cell) { return 2 - cell / 3; }

// How many tower columns the packed shape spans.
std::int64_t widthOf(const std::vector<int>& cells) {
  if (!containAny(cells, {1, 4, 7})) return 1;
  return containAny(cells, {2, 5, 8}) ? 3 : 2;
}

}  // namespace

TowerMachine::TowerMachine(GlobalMachine& globalMachine)
    : StateMachine(initialState(globalMachine)), globalMachine_(globalMachine) {}

bool TowerMachine::isFinish() const {
  const auto& tower = state().towerBuilt;
  return std::all_of(tower.begin(), tower.end(),
                     [](const auto& entry) { return entry.second >= kGoalHeight; });
}

void TowerMachine::close() {
  if (isClosed()) return;
  StateMachine::close();
  globalMachine_.add(GlobalEvent::updateBlock(state().blocks));
  globalMachine_.add(GlobalEvent::updateTower(state().towerBuilt));
}

std::optional<std::int64_t> TowerMachine::isConsecutive(const std::vector<std::int64_t>& layers) {
  if (layers.empty()) return std::nullopt;
  if (layers.front() != 0) return layers.front() - 1;
  for (std::size_t i = 1; i < layers.size(); ++i) {
    if (layers[i] != layers[i - 1] + 1) return static_cast<std::int64_t>(i);
  }
  return std::nullopt;
}

void TowerMachine::handle(const TowerEvent& event) {
  std::visit(
      [this](const auto& e) {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, TowerEvent::UpdatePosition>) {
          updatePosition(e.column, e.index);
        } else if constexpr (std::is_same_v<T, TowerEvent::Rotate>) {
          rotate();
        } else if constexpr (std::is_same_v<T, TowerEvent::Accept>) {
          accept(e.index);
        } else {
          cancel();
        }
      },
      event.value);
}

void TowerMachine::updatePosition(std::int64_t column, std::int64_t index) {
  const BuildingBlock* block = availableBlocks().find(index);
  if (!block) return;
  const TowerState& current = state();
  const std::vector<int> cells = BuildingBlock::pack(block->rotate(current.rotation));

  // Where the box's left column goes: on the tower, and not past its right edge.
  const std::int64_t width = widthOf(cells);
  std::int64_t left = std::max<std::int64_t>(column, 0);
  if (left > kColumns - width) left = kColumns - width;

  // The block drops until its lowest cell in some column meets that column's top.
  std::int64_t rest = 0;
  for (int cell : cells) {
    const std::int64_t* height = current.towerBuilt.find(left + columnInBox(cell));
    if (!height) return;
    rest = std::max(rest, *height - layerInBox(cell));
  }

  TowerState::Preview shape;
  for (int cell : cells) shape[left + columnInBox(cell)].push_back(rest + layerInBox(cell));

  // In each column the block's cells below the first empty layer are held up; the rest
  // would hang in the air.
  TowerState next = current;
  next.valid.clear();
  next.notvalid.clear();
  for (const auto& [c, layers] : shape) {
    std::vector<std::int64_t> filled;
    for (std::int64_t layer = 0; layer < current.towerBuilt.at(c); ++layer) filled.push_back(layer);
    filled.insert(filled.end(), layers.begin(), layers.end());
    std::sort(filled.begin(), filled.end());
    const std::optional<std::int64_t> cut = isConsecutive(filled);
    for (std::int64_t layer : layers) {
      (cut && layer >= *cut ? next.notvalid : next.valid)[c].push_back(layer);
    }
  }
  // Kept ascending, so the same cells always make the same preview whatever order the
  // turned shape lists them in.
  for (auto* preview : {&next.valid, &next.notvalid}) {
    for (auto& [c, layers] : *preview) std::sort(layers.begin(), layers.end());
  }
  emit(std::move(next));
}

void TowerMachine::rotate() {
  TowerState next = state();
  next.rotation = (next.rotation + 1) % 4;
  emit(std::move(next));
}

void TowerMachine::accept(std::int64_t index) {
  if (!availableBlocks().contains(index)) return;
  const std::int64_t* owned = state().blocks.find(index);
  if (!owned) return;

  // Placed only if every previewed cell is held up, and the player has such a block.
  if (state().notvalid.empty() && !state().valid.empty() && *owned > 0) {
    TowerState placed = state();
    for (const auto& [c, layers] : placed.valid) {
      placed.towerBuilt.set(c, placed.towerBuilt.at(c) + static_cast<std::int64_t>(layers.size()));
    }
    placed.blocks.set(index, *owned - 1);
    emit(std::move(placed));
  }

  TowerState next = state();
  next.valid.clear();
  next.notvalid.clear();
  next.isFinish = isFinish();
  emit(std::move(next));
}

void TowerMachine::cancel() {
  TowerState next = state();
  next.valid.clear();
  next.notvalid.clear();
  emit(std::move(next));
}

}  // namespace orvanta
