/*
 * Exercises a map with a fixed capacity that keeps its pairs sorted by key and offers iterators
 * that can be offset like pointers. Most checks compare the whole contents in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/ZTypes.h"

namespace {

typedef ZTypes::ZMap<int, std::string, 3> Map;
typedef std::vector<std::pair<int, std::string>> Pairs;

// Comparing the pairs as a vector checks their order as well as their values.
Pairs contents(const Map& map) {
  return Pairs(map.begin(), map.end());
}

TEST(ZMapTest, IndexInsertsMissingKeysInOrder) {
  Map map;
  map[5] = "five";
  map[1] = "one";
  EXPECT_EQ((Pairs{{1, "one"}, {5, "five"}}), contents(map));

  EXPECT_EQ("", map[3]); // a missing key arrives with the default value
  EXPECT_EQ((Pairs{{1, "one"}, {3, ""}, {5, "five"}}), contents(map));

  EXPECT_EQ("one", map[1]); // a present key changes nothing
  EXPECT_EQ(3u, map.size());
  EXPECT_EQ(3u, map.max_size());

  Pairs reversed(map.rbegin(), map.rend());
  EXPECT_EQ(5, reversed.front().first);
}

TEST(ZMapTest, InsertOverwritesThePairWithThatKey) {
  Map map;
  map[2] = "two";
  Map::iterator p = map.insert(map.end(), std::make_pair(4, std::string("four")));
  EXPECT_EQ(map.begin() + 1, p);
  // The key 2 is already held, so its value is replaced and the size stays at two.
  p = map.insert(map.begin(), std::make_pair(2, std::string("deux")));
  EXPECT_EQ(map.begin(), p);
  EXPECT_EQ((Pairs{{2, "deux"}, {4, "four"}}), contents(map));
}

TEST(ZMapTest, Lookups) {
  Map map;
  map[2] = "two";
  map[4] = "four";
  EXPECT_EQ(1u, map.count(4));
  EXPECT_EQ(0u, map.count(3));
  // Key 3 is missing, so both ends point at key 4, the place where 3 would go.
  EXPECT_EQ(std::make_pair(map.begin() + 1, map.begin() + 1), map.equal_range(3));
  EXPECT_EQ(std::make_pair(map.begin(), map.begin() + 1), map.equal_range(2));

  // The comparison accepts a pair or a bare key on either side.
  const Map::value_compare less = map.value_comp();
  EXPECT_TRUE(less(*map.begin(), 3));
  EXPECT_TRUE(less(3, *(map.begin() + 1)));
  EXPECT_FALSE(less(*(map.begin() + 1), *map.begin()));
  EXPECT_TRUE(map.key_comp()(1, 2));
}

TEST(ZMapTest, EqualityAndCapacity) {
  Map a;
  Map b;
  a[1] = "x";
  b[1] = "x";
  EXPECT_TRUE(a == b);
  b[1] = "y";
  EXPECT_TRUE(a != b);

  // Indexing alone inserts, so keys 2 and 3 fill the map to its capacity of three. Key 4 then
  // throws and leaves the size unchanged.
  a[2];
  a[3];
  EXPECT_THROW(a[4], ZTypes::ZBadParameterException);
  EXPECT_EQ(3u, a.size());
  a[3] = "kept"; // a held key still works in a full map
  EXPECT_EQ("kept", (a.end() - 1)->second);
}

} // namespace
