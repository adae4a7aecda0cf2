/*
 * Checks an array with a fixed number of slots and a separate logical size. Iteration, equality
 * and size() follow the logical size, while indexing and copying reach all the slots. Growing,
 * shrinking, inserting and erasing are tried first on valid input. A table of refused calls then
 * shows that each one throws the expected message and leaves size, slots and neighbouring memory
 * as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ZTypes.h"

namespace {

using ZTypes::ZArray;
using ZTypes::ZBadParameterException;

// Copies just the elements within the logical size, since end() follows size() and not the
// capacity.
std::vector<int> contents(const ZArray<int, 4>& array) {
  return std::vector<int>(array.begin(), array.end());
}

// Runs f, which must throw ZBadParameterException, and answers its message.
template <typename F> std::string failureOf(F f) {
  try {
    f();
  } catch (const ZBadParameterException& e) {
    return e.what();
  }
  return "no exception";
}

TEST(ZArrayTest, NewArrayIsEmptyWithDefaultSlots) {
  const ZArray<int, 4> array;
  EXPECT_EQ(0u, array.size());
  EXPECT_TRUE(array.empty());
  EXPECT_EQ(4u, array.max_size());
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(0, array[i]);
  }
  // The constructor argument is the value for the slots, not a size: the array stays logically
  // empty although slot 2 already reads -1.
  const ZArray<int, 3> filled(-1);
  EXPECT_EQ(0u, filled.size());
  EXPECT_EQ(-1, filled[2]);
}

TEST(ZArrayTest, ResizeKeepsSlotValues) {
  ZArray<int, 4> array;
  array[0] = 7;
  array[1] = 8;
  array[3] = 9; // slots beyond the logical size are read and written like any other
  // Resizing moves only the logical end. Size 3 shows 7, 8 and the untouched 0; going to 0 and
  // back to 2 brings 7 and 8 out again, and the 9 in slot 3 survives throughout.
  array.resize(3);
  EXPECT_EQ((std::vector<int>{7, 8, 0}), contents(array));
  array.resize(0);
  array.resize(2);
  EXPECT_EQ((std::vector<int>{7, 8}), contents(array));
  EXPECT_EQ(9, array[3]);
}

TEST(ZArrayTest, InsertAndErase) {
  ZArray<int, 4> array;
  array.push_back(2);
  // Insert answers the position of the new element: 5 lands behind the 2 at index 1, then 1 lands
  // at index 0.
  EXPECT_EQ(array.begin() + 1, array.insert(array.end(), 5));
  EXPECT_EQ(array.begin(), array.insert(array.begin(), 1));
  EXPECT_EQ((std::vector<int>{1, 2, 5}), contents(array));
  // The argument refers to slot 2, which holds 5. Shifting the tail first would put 2 there, so
  // the value has to be saved before the move or the result would be 1, 2, 2, 5.
  array.insert(array.begin() + 1, array[2]); // a value taken from the array itself
  EXPECT_EQ((std::vector<int>{1, 5, 2, 5}), contents(array));

  EXPECT_EQ(array.begin() + 1, array.erase(array.begin() + 1));
  EXPECT_EQ((std::vector<int>{1, 2, 5}), contents(array));
  array.erase(array.begin() + 2);
  array.erase(array.begin());
  EXPECT_EQ((std::vector<int>{2}), contents(array));
}

TEST(ZArrayTest, EqualityIgnoresSlotsBeyondTheSize) {
  ZArray<int, 4> a;
  ZArray<int, 4> b;
  a.push_back(1);
  b.push_back(1);
  a[3] = 5;
  EXPECT_TRUE(a == b);
  // Now the sizes differ, 1 against 2; after the next push they agree again, but the second
  // elements are 2 and 1.
  b.push_back(1);
  EXPECT_TRUE(a != b);
  a.push_back(2);
  EXPECT_TRUE(a != b);

  ZArray<int, 4> copy(a);
  EXPECT_EQ(5, copy[3]); // copies take all slots
}

// The array with guards around it, to show that a refused call writes nothing
// next to the slots.
struct Guarded {
  int before = 0x5A5A;
  ZArray<int, 4> array;
  int after = 0x5A5A;
};

struct Failure {
  const char* name;
  void (*call)(ZArray<int, 4>&);
  // Logical size set before the call, which decides whether the array is full, empty or has room
  // left.
  std::size_t sizeBefore;
  const char* message;
};

class ZArrayFailureTest : public testing::TestWithParam<Failure> {};

TEST_P(ZArrayFailureTest, RefusesAndChangesNothing) {
  const Failure& c = GetParam();
  Guarded g;
  for (std::size_t i = 0; i < 4; ++i) {
    // All four slots get distinct values, 10 to 13, even those beyond the logical size, so a shift
    // or stray write there shows up too.
    g.array[i] = static_cast<int>(10 + i);
  }
  g.array.resize(static_cast<std::int64_t>(c.sizeBefore));

  EXPECT_EQ(c.message, failureOf([&] { c.call(g.array); }));
  EXPECT_EQ(c.sizeBefore, g.array.size());
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<int>(10 + i), g.array[i]);
  }
  EXPECT_EQ(0x5A5A, g.before);
  EXPECT_EQ(0x5A5A, g.after);
}

const char* const TOO_LARGE = "attempt to set logical size > physical size";
const char* const TOO_SMALL = "attempt to set logical size < 0";
const char* const OUT_OF_RANGE = "index out of range";

// The full inserts must be refused before any element moves. The index (1 << 32) + 1 would turn
// into the valid slot 1 if it were cut to 32 bits. Erasing at begin() of an empty array fails on
// the size, whereas erasing at end() of a full one fails on the position.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZArrayFailureTest,
    testing::Values(
        Failure{"pushBackFull", [](ZArray<int, 4>& a) { a.push_back(1); }, 4, TOO_LARGE},
        Failure{"insertFullAtEnd", [](ZArray<int, 4>& a) { a.insert(a.end(), 1); }, 4, TOO_LARGE},
        Failure{"insertFullAtBegin", [](ZArray<int, 4>& a) { a.insert(a.begin(), 1); }, 4, TOO_LARGE},
        Failure{"resizeBeyond", [](ZArray<int, 4>& a) { a.resize(5); }, 2, TOO_LARGE},
        Failure{"resizeNegative", [](ZArray<int, 4>& a) { a.resize(-1); }, 0, TOO_SMALL},
        Failure{"eraseEmpty", [](ZArray<int, 4>& a) { a.erase(a.begin()); }, 0, TOO_SMALL},
        Failure{"indexMinusOne", [](ZArray<int, 4>& a) { a[static_cast<std::size_t>(-1)] = 1; }, 2,
                OUT_OF_RANGE},
        Failure{"indexIntMinusOne", [](ZArray<int, 4>& a) { a[-1] = 1; }, 2, OUT_OF_RANGE},
        Failure{"indexCapacity", [](ZArray<int, 4>& a) { a[4] = 1; }, 2, OUT_OF_RANGE},
        Failure{"indexFarBeyond", [](ZArray<int, 4>& a) { a[(std::size_t(1) << 32) + 1] = 1; }, 2,
                OUT_OF_RANGE},
        Failure{"readCapacity", [](ZArray<int, 4>& a) { (void)static_cast<const ZArray<int, 4>&>(a)[4]; }, 2,
                OUT_OF_RANGE},
        Failure{"insertForeignPosition",
                [](ZArray<int, 4>& a) {
                  // The array has room for a third element, so the refusal comes from the position
                  // alone, which belongs to another array.
                  ZArray<int, 4> other;
                  a.insert(other.begin(), 1);
                },
                2, OUT_OF_RANGE},
        Failure{"eraseAfterLastSlot", [](ZArray<int, 4>& a) { a.erase(a.end()); }, 4, OUT_OF_RANGE}),
    [](const testing::TestParamInfo<Failure>& info) { return info.param.name; });

// Catching the base type gives access to mFile, which names the throwing unit. With a single slot,
// index 1 is already out of range.
TEST(ZArrayTest, ThrowsNameTheArrayUnit) {
  ZArray<int, 1> array;
  try {
    (void)array[1];
    FAIL() << "no exception";
  } catch (const ZTypes::ZException& e) {
    EXPECT_STREQ("ZArray", e.mFile);
  }
}

} // namespace
