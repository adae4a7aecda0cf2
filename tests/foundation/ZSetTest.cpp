/*
 * Checks a sorted set of unique values with a fixed capacity, covering insertion, lookup, erasing
 * and equality. The sets are built by inserting values one at a time and then examined through
 * positions relative to begin and through their contents in order. A full set is expected to throw
 * on a new value and stay as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ZTypes.h"

namespace {

using ZTypes::ZSet;

typedef ZSet<int, 4> IntSet;

std::vector<int> contents(const IntSet& set) {
  return std::vector<int>(set.begin(), set.end());
}

// The order of the list does not matter and repeats collapse, but more than four different values
// would throw.
IntSet setOf(std::initializer_list<int> values) {
  IntSet set;
  for (int v : values) {
    set.insert(v);
  }
  return set;
}

TEST(ZSetTest, KeepsValuesSortedAndUnique) {
  IntSet set = setOf({3, 1, 2});
  EXPECT_EQ((std::vector<int>{1, 2, 3}), contents(set));

  const std::pair<IntSet::iterator, bool> again = set.insert(2);
  // The position is that of the value already held, the second of three.
  EXPECT_EQ(set.begin() + 1, again.first);
  EXPECT_FALSE(again.second);
  EXPECT_EQ(3u, set.size());

  const std::pair<IntSet::iterator, bool> added = set.insert(0);
  EXPECT_EQ(set.begin(), added.first);
  EXPECT_TRUE(added.second);
  EXPECT_EQ(0, set[0]);
}

TEST(ZSetTest, Lookups) {
  IntSet set = setOf({3, 1, 2});
  EXPECT_EQ(set.end(), set.find(4));
  EXPECT_EQ(set.begin() + 2, set.find(3));
  EXPECT_EQ(1u, set.count(3));
  EXPECT_EQ(0u, set.count(0));
  EXPECT_EQ(std::make_pair(set.end(), set.end()), set.equal_range(4));
  // For a held value the range spans just that element.
  EXPECT_EQ(std::make_pair(set.begin() + 1, set.begin() + 2), set.equal_range(2));
  EXPECT_EQ(set.begin(), set.equal_range(0).first); // the insertion point

  EXPECT_EQ(1u, set.erase(3));
  EXPECT_EQ(0u, set.erase(3));
  // Once the 1 is erased the 2 moves down into its slot, so the position returned is begin again.
  EXPECT_EQ(set.begin(), set.erase(set.begin()));
  EXPECT_EQ((std::vector<int>{2}), contents(set));
  // The hint points to the wrong end, yet the value must land where the order puts it.
  EXPECT_EQ(set.begin(), set.insert(set.end(), 1));
}

// Ordered by key only, so that equivalent values can still differ.
struct Entry {
  int key;
  char tag;
};
struct ByKey {
  bool operator()(const Entry& a, const Entry& b) const { return a.key < b.key; }
};

TEST(ZSetTest, EquivalentValueOverwritesTheHeldOne) {
  ZSet<Entry, 3, ByKey> set;
  set.insert(Entry{1, 'a'});
  set.insert(Entry{2, 'b'});
  // False means that no element was added, although the held one is replaced; std::set would keep
  // the old one.
  EXPECT_FALSE(set.insert(Entry{1, 'c'}).second);
  ASSERT_EQ(2u, set.size());
  EXPECT_EQ('c', set[0].tag);
  EXPECT_EQ('b', set.find(Entry{2, 'z'})->tag);
}

TEST(ZSetTest, FullSetRefusesANewValueButTakesAHeldOne) {
  IntSet set = setOf({4, 3, 2, 1});
  const IntSet before = set;
  try {
    set.insert(5);
    FAIL() << "no exception";
  } catch (const ZTypes::ZBadParameterException& e) {
    EXPECT_STREQ("attempt to set logical size > physical size", e.what());
  }
  EXPECT_TRUE(set == before);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), contents(set));
  // A held value needs no further slot.
  EXPECT_FALSE(set.insert(3).second);
  EXPECT_EQ(4u, set.size());
}

TEST(ZSetTest, EqualityIgnoresSlotsBeyondTheSize) {
  IntSet a = setOf({1, 2, 9});
  a.erase(9); // leaves 9 in the slot beyond the size
  const IntSet b = setOf({1, 2});
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_TRUE(a != setOf({1, 3}));
}

TEST(ZSetTest, EraseRefusesAPositionOfAnotherSet) {
  IntSet set = setOf({1, 2});
  const IntSet other = setOf({1, 2});
  // Equal contents do not help: the position must lie in this set's own storage.
  EXPECT_THROW(set.erase(other.begin()), ZTypes::ZBadParameterException);
  EXPECT_EQ(2u, set.size());
}

} // namespace
