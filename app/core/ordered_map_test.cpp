/*
 * Checks the two sides of the map's contract: iteration follows first insertion, while equality
 * and hashing ignore it. Small maps from numbers to strings are built in chosen orders and
 * compared. A helper lists the keys in iteration order, since comparing whole maps would hide a
 * wrong order.
 */
#include "core/ordered_map.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orvanta {
namespace {

using Map = OrderedMap<int, std::string>;

std::vector<int> keysOf(const Map& map) {
  std::vector<int> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(OrderedMap, SetKeepsAnExistingKeysPlaceAndAppendsNewKeys) {
  Map map{{3, "c"}, {1, "a"}};
  map.set(1, "A");
  map.set(2, "b");
  // Key 1 stays second although its value was replaced after insertion; only the new key 2 goes to
  // the end.
  EXPECT_EQ(keysOf(map), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(map.at(1), "A");
  EXPECT_EQ(map.size(), 3u);
}

TEST(OrderedMap, LookupOfMissingKeys) {
  Map map{{1, "a"}};
  EXPECT_TRUE(map.contains(1));
  EXPECT_FALSE(map.contains(2));
  EXPECT_EQ(map.find(2), nullptr);
  EXPECT_EQ(map.valueOr(2, "none"), "none");
  EXPECT_THROW(map.at(2), std::out_of_range);
}

TEST(OrderedMap, EqualityAndHashGoKeyByKeyWhileOrderStays) {
  const Map forth{{1, "a"}, {2, "b"}, {3, "c"}};
  const Map back{{3, "c"}, {2, "b"}, {1, "a"}};
  EXPECT_EQ(forth, back);
  EXPECT_EQ(std::hash<Map>{}(forth), std::hash<Map>{}(back));
  EXPECT_EQ(keysOf(back), (std::vector<int>{3, 2, 1})) << "equal, yet each keeps its own order";

  const struct {
    const char* what;
    Map other;
  } differ[] = {
      {"a value changed", {{1, "a"}, {2, "b"}, {3, "x"}}},
      {"values swapped between keys", {{1, "b"}, {2, "a"}, {3, "c"}}},
      {"a key replaced", {{1, "a"}, {2, "b"}, {4, "c"}}},
      {"a key missing", {{1, "a"}, {2, "b"}}},
      {"a key more", {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}}},
  };
  for (const auto& c : differ) {
    EXPECT_NE(forth, c.other) << c.what;
    // Checked in both directions, so that a comparison looking at just one side's keys would be
    // caught by the missing or extra key.
    EXPECT_NE(c.other, forth) << c.what;
    // Unequal maps may share a hash in principle; this expects only that these samples do not
    // collide.
    EXPECT_NE(std::hash<Map>{}(forth), std::hash<Map>{}(c.other)) << c.what;
  }
}

TEST(OrderedMap, CopiesAreIndependent) {
  Map original{{1, "a"}};
  Map copy = original;
  copy.set(1, "changed");
  copy.set(2, "new");
  EXPECT_EQ(original, (Map{{1, "a"}}));
}

}  // namespace
}  // namespace orvanta
