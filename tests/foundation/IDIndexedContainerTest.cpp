/*
 * Checks that a container wrapped for identifiers uses the identifier's value directly as the
 * index and refuses values outside the storage beneath. The same wrapper is laid over a ZArray, a
 * boost::array and a std::vector, which differ in where their limit lies. The first test reads,
 * writes, nests and copies. The parameterized one runs a failing access per case, turns the
 * exception into text and compares that with the expected message.
 */
#include <gtest/gtest.h>

#include <boost/array.hpp>
#include <boost/shared_ptr.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ZTypes.h"

namespace {

using ZTypes::ID;
using ZTypes::IDIndexedContainer;
using ZTypes::ZArray;

class TestPlayerID : public ID<signed char> {
public:
  TestPlayerID() = default;
  TestPlayerID(signed char value) : ID<signed char>(value) {}
};

// Three kinds of storage with different limits: PerPlayer has four slots and a separate logical
// size, Matrix has three fixed rows that are each a PerPlayer, and Table ends at the vector's
// current size.
typedef IDIndexedContainer<TestPlayerID, ZArray<int, 4>> PerPlayer;
typedef IDIndexedContainer<TestPlayerID, boost::array<PerPlayer, 3>> Matrix;
typedef IDIndexedContainer<TestPlayerID, std::vector<int>> Table;

// Turns the outcome of f into one comparable string. The prefix keeps a std::out_of_range apart
// from the library's own exception, so a case also fails when the right refusal comes from the
// wrong exception type. A call that throws nothing yields "no exception", which matches no
// expected message.
template <typename F> std::string failureOf(F f) {
  try {
    f();
  } catch (const ZTypes::ZBadParameterException& e) {
    return e.what();
  } catch (const std::out_of_range& e) {
    return std::string("out_of_range: ") + e.what();
  }
  return "no exception";
}

TEST(IDIndexedContainerTest, IdentifierIsTheIndex) {
  PerPlayer row;
  row.resize(2);
  row[TestPlayerID(1)] = 7;
  EXPECT_EQ(7, row[1]);
  row[TestPlayerID(3)] = 9; // up to the capacity, whatever the logical size
  EXPECT_EQ(9, row[TestPlayerID(3)]);
  EXPECT_EQ(2u, row.size());

  // The first identifier picks one of three rows, the second a slot in that row. Each row carries
  // its own logical size, so resizing row 2 to 4 leaves rows 0 and 1 alone.
  Matrix matrix;
  matrix[TestPlayerID(2)].resize(4);
  matrix[TestPlayerID(2)][TestPlayerID(3)] = 5;
  EXPECT_EQ(5, matrix[2][3]);
  // Copying the outer table must bring the rows' logical sizes along, and the const copy goes
  // through the const index operator.
  const Matrix copy = matrix;
  EXPECT_EQ(4u, copy[TestPlayerID(2)].size());

  // Elements may be of class type: indexing has to give a reference to the stored pointer, or
  // reset would act on a temporary and the slot would stay null.
  IDIndexedContainer<TestPlayerID, ZArray<boost::shared_ptr<int>, 4>> players;
  players[TestPlayerID(0)].reset(new int(3));
  EXPECT_EQ(3, *players[0]);
}

struct Failure {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  std::string (*call)();
  const char* message;
};

class IDIndexedContainerFailureTest : public testing::TestWithParam<Failure> {};

TEST_P(IDIndexedContainerFailureTest, RefusesIndexesOutsideTheTable) {
  EXPECT_EQ(GetParam().message, GetParam().call());
}

// Each kind of storage is tried at both edges: with -1, the value of a default identifier, and
// with the first index past the end, which is 4 for PerPlayer, 3 for Matrix and 3 for a Table of
// three elements. The -1 cases write or call through the non-const operator and the upper cases
// read through the const one, so both overloads are covered.
INSTANTIATE_TEST_SUITE_P(Cases, IDIndexedContainerFailureTest,
                         testing::Values(Failure{"arrayNone",
                                                 [] {
                                                   return failureOf([] {
                                                     PerPlayer row;
                                                     row[TestPlayerID(-1)] = 1;
                                                   });
                                                 },
                                                 "index out of range"},
                                         Failure{"arrayCapacity",
                                                 [] {
                                                   return failureOf([] {
                                                     const PerPlayer row;
                                                     (void)row[TestPlayerID(4)];
                                                   });
                                                 },
                                                 "index out of range"},
                                         Failure{"fixedArrayNone",
                                                 [] {
                                                   return failureOf([] {
                                                     Matrix matrix;
                                                     // The outer index must throw before resize is
                                                     // reached; otherwise the call would run on memory in
                                                     // front of the first row.
                                                     matrix[TestPlayerID(-1)].resize(1);
                                                   });
                                                 },
                                                 "index out of range"},
                                         Failure{"fixedArrayCapacity",
                                                 [] {
                                                   return failureOf([] {
                                                     const Matrix matrix;
                                                     (void)matrix[TestPlayerID(3)];
                                                   });
                                                 },
                                                 "index out of range"},
                                         Failure{"vectorNone",
                                                 [] {
                                                   return failureOf([] {
                                                     // Three elements give valid indexes 0 to 2, so -1
                                                     // lies below the range and 3 is the first above it.
                                                     Table table(3);
                                                     table[TestPlayerID(-1)] = 1;
                                                   });
                                                 },
                                                 "out_of_range: vector::at index out of range"},
                                         Failure{"vectorSize",
                                                 [] {
                                                   return failureOf([] {
                                                     const Table table(3);
                                                     (void)table[TestPlayerID(3)];
                                                   });
                                                 },
                                                 "out_of_range: vector::at index out of range"}),
                         [](const testing::TestParamInfo<Failure>& info) { return info.param.name; });

} // namespace
