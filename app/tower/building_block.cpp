#include "building_block.h"

#include <algorithm>

#include "core/text_form.h"

namespace orvanta {

namespace {

// One quarter turn: the cell at (row r, column c) moves to (row 2 - c, column r).
constexpr int kQuarterTurn[9] = {6, 3, 0, 7, 4, 1, 8, 5, 2};
constexpr int kCentre = 4;

bool inBox(int cell) { return cell >= 0 && cell <= 8; }

}  // namespace

std::vector<int> BuildingBlock::rotate(int count) const {
  std::vector<int> turned = cells;
  if (count == 0) return turned;
  // Four turns bring a cell back, so only count mod 4 turns are made.
  const int turns = ((count % 4) + 4) % 4;
  for (int& cell : turned) {
    if (!inBox(cell)) {
      cell = kCentre;
      continue;
    }
    for (int i = 0; i < turns; ++i) cell = kQuarterTurn[cell];
  }
  return turned;
}

std::vector<int> BuildingBlock::pack(std::vector<int> cells) {
  if (!containAny(cells, {0, 3, 6})) {
    for (int& cell : cells) cell -= 1;
  }
  if (!containAny(cells, {6, 7, 8})) {
    for (int& cell : cells) cell += 3;
  }
  return cells;
}

std::ostream& operator<<(std::ostream& out, const BuildingBlock& block) {
  return out << "BuildingBlock(cells: " << text::of(block.cells) << ")";
}

const OrderedMap<std::int64_t, BuildingBlock>& availableBlocks() {
  static const OrderedMap<std::int64_t, BuildingBlock> catalogue{
      {0, {{4, 6, 7}}},        // ... / .X. / XX.  small corner of three
      {1, {{4, 7, 8, 6}}},     // ... / .X. / XXX  T, stem up
      {2, {{3, 4, 5}}},        // ... / XXX / ...  straight three, lying
      {3, {{3, 6, 7, 8}}},     // ... / X.. / XXX  L of four
      {4, {{3, 4, 6, 7}}},     // ... / XX. / XX.  square
      {5, {{4, 7}}},           // ... / .X. / .X.  upright pair
      {6, {{3, 6, 7, 8, 5}}},  // ... / X.X / XXX  cup, open upwards
  };
  return catalogue;
}

bool containAny(const std::vector<int>& list, std::initializer_list<int> values) {
  return std::any_of(values.begin(), values.end(), [&](int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  });
}

}  // namespace orvanta
