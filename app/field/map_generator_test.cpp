/*
 * Pins down the ground generator from the sockets of a single tile up to whole maps. Sockets,
 * catalogue and candidates are compared with exact lists; the random maps are held to rules
 * instead. Sockets run clockwise, two a side: 7 and 0 on top, 1 and 2 right, 3 and 4 below, 5 and
 * 6 left.
 */
#include "field/map_generator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace orvanta {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

}  // namespace

// Kept out of the unnamed namespace, beside Tile, so that GoogleTest finds it by
// argument-dependent lookup when it prints a tile.
void PrintTo(Tile t, std::ostream* os) { *os << "(" << t.type << ", " << t.rotation << ")"; }

namespace {

// One bit per socket number: {0, 7} gives 1 + 128 = 129.
SocketMask mask(std::initializer_list<int> sockets) {
  SocketMask m = 0;
  for (int s : sockets) m = static_cast<SocketMask>(m | (1u << s));
  return m;
}

bool open(Tile t, int socket) {
  auto sockets = mapGenerator::findPossibleTile(t.type, t.rotation);
  return std::find(sockets.begin(), sockets.end(), socket) != sockets.end();
}

// A quarter turn adds 2 to each socket, modulo 8: three turns take type 5 from 0..5 to 6, 7, 0, 1,
// 2, 3. Order counts in the comparison, so wrapped numbers stay where they fall.
TEST(FindPossibleTile, TurnsTheRotationZeroSocketsClockwise) {
  struct Case {
    int type, rotation;
    std::vector<int> sockets;
  };
  const std::vector<Case> cases = {
      {1, 0, {}},
      {2, 0, {2, 3}},
      {2, 1, {4, 5}},
      {2, 3, {0, 1}},
      {3, 2, {4, 5, 2, 3}},
      {4, 1, {2, 3, 4, 5, 6, 7, 0, 1}},
      {5, 0, {0, 1, 2, 3, 4, 5}},
      {5, 3, {6, 7, 0, 1, 2, 3}},
      {0, 0, {}},
      {6, 1, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mapGenerator::findPossibleTile(c.type, c.rotation), c.sockets)
        << "type " << c.type << " rotation " << c.rotation;
  }
}

TEST(Catalogue, ListsPlainGroundOnceThenEveryRotationOfEachType) {
  std::vector<std::pair<int, int>> order;
  for (const auto& e : mapGenerator::catalogue()) order.emplace_back(e.tile.type, e.tile.rotation);
  EXPECT_THAT(order, ElementsAre(std::pair{1, 0}, std::pair{2, 0}, std::pair{2, 1}, std::pair{2, 2},
                                 std::pair{2, 3}, std::pair{3, 0}, std::pair{3, 1}, std::pair{3, 2},
                                 std::pair{3, 3}, std::pair{4, 0}, std::pair{4, 1}, std::pair{4, 2},
                                 std::pair{4, 3}, std::pair{5, 0}, std::pair{5, 1}, std::pair{5, 2},
                                 std::pair{5, 3}));
}

TEST(Candidates, OfferTheTilesThatFitWithPlainGroundFiveTimes) {
  const Tile plain{1, 0};
  struct Case {
    SocketMask required, forbidden;
    std::vector<Tile> expected;
  };
  std::vector<Tile> unconstrained(5, plain);
  for (const auto& e : mapGenerator::catalogue()) {
    if (!(e.tile == plain)) unconstrained.push_back(e.tile);
  }
  // Plain ground has no sockets, so it drops out as soon as one is required. Sockets in neither
  // mask are free to be open or closed.
  const std::vector<Case> cases = {
      {0, 0, unconstrained},
      {0, mask({0, 5, 6, 7}), {plain, plain, plain, plain, plain, {2, 0}}},
      {mask({0, 7}), 0, {{3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {5, 2}, {5, 3}}},
      {mask({0, 5, 6, 7}), 0, {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {5, 2}}},
      {mask({6, 7}), mask({0, 5}), {{2, 2}}},
      {mask({0, 5}), mask({6, 7}), {{5, 0}}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(mapGenerator::candidates(c.required, c.forbidden), ElementsAreArray(c.expected))
        << "required " << int(c.required) << " forbidden " << int(c.forbidden);
  }
}

TEST(GetPossibleMap, FillsTheGridSeamlesslyFromPlainGroundAtTheCorner) {
  std::map<std::pair<int, int>, int> seen;
  for (int round = 0; round < 100; ++round) {
    TerrainMap map = mapGenerator::getPossibleMap();
    ASSERT_EQ(map.size(), 1296u);
    ASSERT_EQ(map.find({0, 0}), (Tile{1, 0}));
    EXPECT_FALSE(map.find({36, 0}));
    EXPECT_FALSE(map.find({0, -1}));
    for (int x = 0; x < 36; ++x) {
      for (int y = 0; y < 36; ++y) {
        Tile here = *map.find({x, y});
        ++seen[{here.type, here.rotation}];
        // Looking only right and down meets each shared border once; past the last column or row
        // find gives nothing and the check is skipped.
        if (auto right = map.find({x + 1, y})) {
          ASSERT_EQ(open(here, 1), open(*right, 6)) << x << "," << y;
          ASSERT_EQ(open(here, 2), open(*right, 5)) << x << "," << y;
        }
        if (auto below = map.find({x, y + 1})) {
          ASSERT_EQ(open(here, 3), open(*below, 0)) << x << "," << y;
          ASSERT_EQ(open(here, 4), open(*below, 7)) << x << "," << y;
        }
      }
    }
  }
  // Every tile of the set turns up, and plain ground dominates.
  EXPECT_EQ(seen.size(), 17u);
  // Read after the size check, because operator[] would insert a missing key.
  const int plain = seen[std::pair{1, 0}];
  for (const auto& [tile, count] : seen) {
    if (tile != std::pair{1, 0}) {
      EXPECT_LT(count, plain);
    }
  }
}

}  // namespace
}  // namespace orvanta
