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

TEST(OrderedMap, EqualityComparesEntryByEntryInOrder) {
  EXPECT_EQ((Map{{1, "a"}, {2, "b"}}), (Map{{1, "a"}, {2, "b"}}));
  EXPECT_NE((Map{{1, "a"}, {2, "b"}}), (Map{{2, "b"}, {1, "a"}}));
  EXPECT_NE((Map{{1, "a"}}), (Map{{1, "b"}}));
  EXPECT_NE((Map{{1, "a"}}), (Map{{1, "a"}, {2, "b"}}));
  EXPECT_EQ(std::hash<Map>{}(Map{{1, "a"}, {2, "b"}}), std::hash<Map>{}(Map{{1, "a"}, {2, "b"}}));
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
