/*
 * Finds the hex under a pixel by picking a column strip and a row in half-hexes, then stepping one
 * column left when the point lies beyond a slanted left edge. The lookup uses halves, a slant run
 * and a slope that the setter derives together from the checked sizes, and the constructor runs
 * that setter first.
 */
#include "model/TavrelGeometry.h"

#include <cstdint>

namespace Tavrel {

TavrelGeometry::TavrelGeometry() {
  setHexParameters(66, 76, 57);
}

void TavrelGeometry::setHexParameters(int hexHeight, int hexWidth, int columnWidth) {
  if (hexHeight == 0) {
    Z_THROW(ZTypes::ZBadParameterException, "hex height must not be 0");
  }
  if (columnWidth == 0) {
    Z_THROW(ZTypes::ZBadParameterException, "column width must not be 0");
  }
  // Widened: the difference of two extreme ints does not fit an int.
  const std::int64_t slantRun = static_cast<std::int64_t>(hexWidth) - columnWidth;
  if (slantRun == 0) {
    Z_THROW(ZTypes::ZBadParameterException, "hex width must differ from the column width");
  }
  mHexHeight = hexHeight;
  mHexWidth = hexWidth;
  mHalfWidth = hexWidth / 2;
  mColumnWidth = columnWidth;
  mHalfHeight = hexHeight / 2;
  mSlantRun = slantRun;
  mSlope = static_cast<float>(static_cast<double>(mHalfHeight) / static_cast<double>(slantRun));
}

HexAddress TavrelGeometry::getHexAddress(int x, int y) const {
  // 64-bit throughout: no pixel position or dimension can overflow it.
  const std::int64_t xs = static_cast<std::int64_t>(x) + mHalfWidth;
  std::int64_t column = xs / mColumnWidth;
  const std::int64_t xr = xs - column * mColumnWidth;

  std::int64_t ys;
  std::int64_t row;
  if (column % 2 != 0) {
    ys = y;
    row = 2 * (ys / mHexHeight) + 1;
  } else {
    ys = static_cast<std::int64_t>(y) + mHalfHeight;
    row = 2 * (ys / mHexHeight);
  }
  // Division rounds toward zero, so ys = -7 gives the same quotient 0 as 7 does; the hex above is
  // two half-hexes up.
  if (ys < 0) {
    row -= 2;
  }
  const std::int64_t yr = y - row * mHalfHeight;

  // On a slanted edge the point goes to the neighbour.
  const double slope = mSlope;
  // With the default sizes, pixel (21, 20) starts in column 1, row 1 with xr 2 and yr -13. The
  // second test holds, as about -3.5 is at least -13, so the result is the upper left hex (0, 0).
  if (static_cast<double>(yr) >= static_cast<double>(xr) * slope) {
    column -= 1;
    row += 1;
  } else if (-slope * static_cast<double>(xr) >= static_cast<double>(yr)) {
    column -= 1;
    row -= 1;
  }
  return HexAddress(static_cast<ZTypes::ZShort>(column), static_cast<ZTypes::ZShort>(row));
}

} // namespace Tavrel
