/*
 * Checks how TavrelGeometry turns a pixel into a hex column and row, and how it derives its half
 * sizes and edge slope from three dimensions. The pixel cases use the default dimensions and
 * concentrate on borders and corners, where neighbouring hexes meet and the choice is a matter of
 * rule.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/TavrelGeometry.h"

namespace {

using Tavrel::HexAddress;
using Tavrel::TavrelGeometry;

struct HitCase {
  const char* name;
  int x, y;
  int column, row;
  bool good;
};

// With the defaults the centre of a hex lies at x = 57 x column, y = 33 x row. Pixel (0, 33) is
// the border of rows 0 and 2 and goes down to 2, but (0, -99), between rows -4 and -2, goes up to
// -4.
const HitCase DEFAULT_CASES[] = {
    {"origin", 0, 0, 0, 0, true},
    {"centreOf1_1", 57, 33, 1, 1, true},
    {"leftOfLowerLeftEdge", -30, 20, -1, 1, false},
    {"aboveTheBoard", 0, -40, 0, -2, false},
    {"horizontalBorderGoesDown", 0, 33, 0, 2, true},
    {"negativeBorderGoesUp", 0, -99, 0, -4, false},
    {"leftCornerOf0_0", -38, 0, -1, 1, false},
    {"sharedCornerStaysIn1_3", 38, 66, 1, 3, true},
    {"leftCornerOf1_1", 19, 33, 0, 2, true},
};

class DefaultGeometryTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(DefaultGeometryTest, FindsTheHexUnderThePixel) {
  const HitCase& c = GetParam();
  const HexAddress address = TavrelGeometry().getHexAddress(c.x, c.y);
  EXPECT_EQ(c.column, address.column());
  EXPECT_EQ(c.row, address.row());
  EXPECT_EQ(c.good, address.isGood());
  // Holds for addresses off the board too: a negative column or row makes isGood false, not
  // isValid.
  EXPECT_TRUE(address.isValid());
}

INSTANTIATE_TEST_SUITE_P(Pixels, DefaultGeometryTest, ::testing::ValuesIn(DEFAULT_CASES),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST(TavrelGeometryTest, DerivesHalvesAndSlope) {
  TavrelGeometry geometry;
  EXPECT_EQ(33, geometry.getHalfHeight());
  EXPECT_EQ(38, geometry.getHalfWidth());
  EXPECT_EQ(19, geometry.getSlantRun());
  EXPECT_EQ(33.0f / 19.0f, geometry.getSlope());
  // The slope is a float rounded up from 33/19, so it is slightly steeper than the true edge.
  EXPECT_GT(static_cast<double>(geometry.getSlope()), 33.0 / 19.0);

  geometry.setHexParameters(40, 40, 30);
  EXPECT_EQ(20, geometry.getHalfWidth());
  EXPECT_EQ(20, geometry.getHalfHeight());
  EXPECT_EQ(10, geometry.getSlantRun());
  EXPECT_EQ(2.0f, geometry.getSlope());
}

TEST(TavrelGeometryTest, RefusesDimensionsThatDivideByZeroAndKeepsThePreviousOnes) {
  // The last row has equal width and column width: the slant run is their difference, 0, and it
  // divides the slope.
  const struct { int height, width, column; } bad[] = {{0, 76, 57}, {66, 76, 0}, {66, 57, 57}};
  for (const auto& b : bad) {
    TavrelGeometry geometry;
    geometry.setHexParameters(40, 40, 30);
    EXPECT_THROW(geometry.setHexParameters(b.height, b.width, b.column), ZTypes::ZBadParameterException);
    EXPECT_EQ(40, geometry.getHexHeight());
    EXPECT_EQ(40, geometry.getHexWidth());
    EXPECT_EQ(30, geometry.getColumnWidth());
    EXPECT_EQ(2.0f, geometry.getSlope());
  }
}

TEST(TavrelGeometryTest, ExtremePixelsDoNotOverflow) {
  TavrelGeometry geometry;
  // The slant run, INT_MIN - 1, does not fit in an int.
  geometry.setHexParameters(1, INT_MIN, 1);
  // Defined results, whatever they are; the sanitizer build checks the arithmetic.
  geometry.getHexAddress(INT_MAX, INT_MIN);
  geometry.getHexAddress(INT_MIN, INT_MAX);
  TavrelGeometry defaults;
  const HexAddress far = defaults.getHexAddress(INT_MAX, INT_MAX);
  EXPECT_TRUE(far.isValid());
}

} // namespace
