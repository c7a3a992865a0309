// The terrain generator: a fresh, random but seamless ground for every field day.
//
// Every tile edge carries two sockets, numbered clockwise from the top edge's right half:
//   0 top-right, 1 right-upper, 2 right-lower, 3 bottom-right,
//   4 bottom-left, 5 left-lower, 6 left-upper, 7 top-left.
// A socket is open where the tile's filled corner touches that edge. Cells are filled in
// order of their distance from the top-left corner, each with a tile whose edges agree with
// the tiles already above and to the left of it; plain ground is five times as likely as any
// other fitting tile.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "field/terrain_map.h"

namespace orvanta {

// Open sockets as a bit set: bit s is socket s.
using SocketMask = std::uint8_t;

struct CatalogueEntry {
  Tile tile;
  SocketMask open;
};

namespace mapGenerator {

// The open sockets of a tile: the rotation-0 list of its type with every socket s turned to
// (s + 2 x rotation) mod 8, in the same order. Types other than 2..5 have none.
std::vector<int> findPossibleTile(int type, int rotation);

// The 17 tiles the generator chooses from, in order: plain ground once, then types 2..5 in
// all four rotations.
const std::array<CatalogueEntry, 17>& catalogue();

// The tiles that fit a cell whose `required` sockets must be open and `forbidden` ones
// closed, in catalogue order; plain ground, when it fits, is listed five times.
std::vector<Tile> candidates(SocketMask required, SocketMask forbidden);

// A new terrain map for the whole grid; (0, 0) is always plain ground.
TerrainMap getPossibleMap();
TerrainMap getPossibleMap(std::mt19937& random);

}  // namespace mapGenerator
}  // namespace orvanta
