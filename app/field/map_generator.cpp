#include "field/map_generator.h"

#include <algorithm>

namespace orvanta::mapGenerator {
namespace {

// Open sockets of each type at rotation 0, index = type. Corners always open in pairs:
// top-right {0, 1}, bottom-right {2, 3}, bottom-left {4, 5}, top-left {6, 7}.
const std::vector<int>& unturnedSockets(int type) {
  static const std::array<std::vector<int>, 6> table = {{
      {},                        // unused
      {},                        // plain ground
      {2, 3},                    // bottom-right filled
      {0, 1, 6, 7},              // the top half filled
      {0, 1, 2, 3, 4, 5, 6, 7},  // all filled
      {0, 1, 2, 3, 4, 5},        // all but the top-left filled
  }};
  return table[static_cast<std::size_t>(type)];
}

SocketMask maskOf(const std::vector<int>& sockets) {
  SocketMask m = 0;
  for (int s : sockets) m = static_cast<SocketMask>(m | (1u << s));
  return m;
}

bool isOpen(SocketMask m, int socket) { return (m >> socket) & 1u; }

// Pairs across a shared edge: (neighbour's socket, this cell's socket).
struct Facing {
  int theirs;
  int mine;
};
constexpr std::array<Facing, 2> fromAbove = {{{3, 0}, {4, 7}}};
constexpr std::array<Facing, 2> fromLeft = {{{1, 6}, {2, 5}}};

// Plain ground weighs 5 against 1 for every other fitting tile, so most of the mountain
// is flat and the filled corners stay patches.
constexpr int plainGroundWeight = 5;

// Where a tile sits in the catalogue: plain ground first, then four rotations per type.
std::size_t catalogueIndex(Tile t) {
  return t.type == 1 ? 0 : static_cast<std::size_t>(1 + (t.type - 2) * 4 + t.rotation);
}

}  // namespace

std::vector<int> findPossibleTile(int type, int rotation) {
  if (type < 2 || type > 5) return {};
  std::vector<int> sockets = unturnedSockets(type);
  for (int& s : sockets) s = ((s + 2 * rotation) % 8 + 8) % 8;
  return sockets;
}

const std::array<CatalogueEntry, 17>& catalogue() {
  static const std::array<CatalogueEntry, 17> entries = [] {
    std::array<CatalogueEntry, 17> all{};
    std::size_t i = 0;
    all[i++] = {{1, 0}, 0};
    for (int type = 2; type <= 5; ++type) {
      for (int rotation = 0; rotation < 4; ++rotation) {
        all[i++] = {{type, rotation}, maskOf(findPossibleTile(type, rotation))};
      }
    }
    return all;
  }();
  return entries;
}

std::vector<Tile> candidates(SocketMask required, SocketMask forbidden) {
  std::vector<Tile> fitting;
  for (const auto& entry : catalogue()) {
    if ((entry.open & required) != required || (entry.open & forbidden) != 0) continue;
    if (entry.tile == Tile{1, 0}) {
      fitting.insert(fitting.end(), plainGroundWeight, entry.tile);
    } else {
      fitting.push_back(entry.tile);
    }
  }
  return fitting;
}

TerrainMap getPossibleMap(std::mt19937& random) {
  constexpr int n = TerrainMap::cellsPerSide;
  TerrainMap map;
  map.set({0, 0}, {1, 0});

  // Masks of the placed tiles, so each neighbour costs one array read.
  std::array<SocketMask, n * n> open{};
  auto maskAt = [&](int x, int y) -> SocketMask& { return open[static_cast<std::size_t>(y * n + x)]; };

  // Walking the anti-diagonals x + y = d visits cells by distance from the corner; the
  // cells of one diagonal are never neighbours, so only the cell above and the one on the
  // left can hold a tile when a cell is visited.
  for (int d = 1; d <= 2 * (n - 1); ++d) {
    for (int x = std::max(0, d - (n - 1)); x <= std::min(d, n - 1); ++x) {
      int y = d - x;
      SocketMask required = 0;
      SocketMask forbidden = 0;
      auto constrain = [&](SocketMask theirs, const std::array<Facing, 2>& pairs) {
        for (auto [their, mine] : pairs) {
          auto bit = static_cast<SocketMask>(1u << mine);
          if (isOpen(theirs, their)) {
            required = static_cast<SocketMask>(required | bit);
          } else {
            forbidden = static_cast<SocketMask>(forbidden | bit);
          }
        }
      };
      if (y > 0) constrain(maskAt(x, y - 1), fromAbove);
      if (x > 0) constrain(maskAt(x - 1, y), fromLeft);

      auto fitting = candidates(required, forbidden);
      std::uniform_int_distribution<std::size_t> pick(0, fitting.size() - 1);
      Tile chosen = fitting[pick(random)];
      map.set({x, y}, chosen);
      maskAt(x, y) = catalogue()[catalogueIndex(chosen)].open;
    }
  }
  return map;
}

TerrainMap getPossibleMap() {
  std::random_device device;
  std::mt19937 random(device());
  return getPossibleMap(random);
}

}  // namespace orvanta::mapGenerator
