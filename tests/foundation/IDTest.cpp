/*
 * Pins down the value behaviour of the small identifier types and of the numeric helpers beside
 * them. Identifiers are checked for their default, size, ordering, stepping and comparison with
 * plain integers. The rest covers the null symbol, a range-limited integer, narrowing casts and a
 * float comparison with a tolerance, the last driven by a table of cases.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

#include "foundation/ZTypes.h"

namespace {

using ZTypes::ID;

// A derived identifier as the game defines them.
class TestPlayerID : public ID<signed char> {
public:
  TestPlayerID() = default;
  TestPlayerID(signed char value) : ID<signed char>(value) {}
};

TEST(IDTest, DefaultIsMinusOneAndComparesSigned) {
  const ID<signed char> none;
  EXPECT_EQ(-1, none.getZLong());
  EXPECT_LT(none, ID<signed char>(0));
  EXPECT_GT(ID<signed char>(0), none);
  EXPECT_EQ(ID<short>(), ID<short>(-1));
  EXPECT_EQ(0xFF, ID<unsigned char>().getZLong()); // unsigned values widen with zero extension
  // An identifier takes no more room than its value, so it can have neither a virtual table nor a
  // further data member.
  EXPECT_EQ(1u, sizeof(ID<signed char>));
  EXPECT_EQ(2u, sizeof(ID<short>));
  EXPECT_EQ(4u, sizeof(ZTypes::Symbol));
}

// Starting from 1, id++ hands out 1, which selects 11, and leaves 2. Then --id gives 1, id-- hands
// out 1 and leaves 0, and ++id gives 1 again.
TEST(IDTest, StepsReturnOldOrNewValue) {
  const int table[] = {10, 11, 12};
  TestPlayerID id(1);
  EXPECT_EQ(11, table[id++.getZLong()]);
  EXPECT_EQ(2, id.getZLong());
  EXPECT_EQ(1, (--id).getZLong());
  EXPECT_EQ(1, (id--).getZLong());
  EXPECT_EQ(0, id.getZLong());
  EXPECT_EQ(1, (++id).getZLong());

  int visited = 0;
  // The initialization from 0 needs the non-explicit constructor. The strict bound visits 0, 1, 2
  // and 3.
  for (TestPlayerID p = 0; p < TestPlayerID(4); ++p) {
    ++visited;
  }
  EXPECT_EQ(4, visited);
}

TEST(IDTest, DerivedIdentifiersCompareWithPlainValues) {
  const TestPlayerID system(-1);
  EXPECT_TRUE(system == -1);
  EXPECT_TRUE(-1 == system);
  EXPECT_TRUE(system != TestPlayerID(0));
}

// The null symbol is 0, not the -1 of a default ID, and negative symbols sort below it.
TEST(IDTest, SymbolsAndTheNullSymbol) {
  EXPECT_EQ(0, ZTypes::nullSymbol.getZLong());
  EXPECT_EQ(ZTypes::Symbol(0), ZTypes::nullSymbol);
  EXPECT_LT(ZTypes::Symbol(-2), ZTypes::nullSymbol);
}

TEST(IDTest, HandCapacity) {
  typedef ZTypes::LimitedRangeInt<unsigned char, 20, 0> HandCapacity;
  EXPECT_TRUE(HandCapacity(20).isMaximum());
  EXPECT_FALSE(HandCapacity(5).isMaximum());
  EXPECT_EQ(0, HandCapacity(0).getZLong());
  EXPECT_EQ(0, HandCapacity::MinimumValue);
}

// Narrowing drops the high bits and reads the rest in the target type: 0x1234 becomes 0x34 as a
// byte, and 255, all ones in eight bits, becomes -1 in a signed char identifier.
TEST(IDTest, RangeCastKeepsLowBits) {
  EXPECT_EQ(-1, ZTypes::rangeCast<ZTypes::ZShort>(-1));
  EXPECT_EQ(0xFFFF, static_cast<std::uint16_t>(ZTypes::rangeCast<ZTypes::ZShort>(-1)));
  EXPECT_EQ(20, ZTypes::rangeCast<ZTypes::ZSByte>(20));
  EXPECT_EQ(0x34, ZTypes::rangeCast<ZTypes::ZByte>(ZTypes::ZLong(0x1234)));
  EXPECT_EQ(-1, ZTypes::rangeCast<TestPlayerID>(ZTypes::ZLong(255)).getZLong());
  EXPECT_EQ(313, ZTypes::rangeCast<ZTypes::Symbol>(313L).getZLong());
  EXPECT_EQ(7L, ZUtilities::asLong(ZTypes::ZULong(7)));
}

struct ApproxCase {
  const char* name;
  float a;
  float b;
  // The tolerance, counted in multiples of FLT_EPSILON. With 2 it is about 2.4e-7, so against zero
  // 1e-7 passes and 3e-7 does not. The comparison is strict: a difference of exactly two epsilons
  // fails, and with 0 even equal values do.
  unsigned n;
  bool expected;
};

class ApproximatelyEqualTest : public testing::TestWithParam<ApproxCase> {};

TEST_P(ApproximatelyEqualTest, ComparesWithinEpsilons) {
  const ApproxCase& c = GetParam();
  EXPECT_EQ(c.expected, approximatelyEqual(c.a, c.b, c.n));
}

INSTANTIATE_TEST_SUITE_P(Cases, ApproximatelyEqualTest,
                         testing::Values(ApproxCase{"zeroAbsoluteInside", 0.0f, 1e-7f, 2, true},
                                         ApproxCase{"zeroAbsoluteOutside", 0.0f, 3e-7f, 2, false},
                                         ApproxCase{"zeroOtherSide", 3e-7f, 0.0f, 2, false},
                                         ApproxCase{"relativeOneEpsilon", 1.0f, 1.0000001f, 2, true},
                                         ApproxCase{"relativeFar", 1.0f, 1.1f, 2, false},
                                         ApproxCase{"zeroAtBoundIsNotBelow", 0.0f, 2 * FLT_EPSILON, 2, false},
                                         ApproxCase{"equalValues", 0.25f, 0.25f, 1, true},
                                         ApproxCase{"equalValuesNoTolerance", 0.25f, 0.25f, 0, false},
                                         ApproxCase{"oppositeSigns", 1.0f, -1.0f, 2, false}),
                         [](const testing::TestParamInfo<ApproxCase>& info) { return info.param.name; });

} // namespace
