#pragma once
// Pixel geometry of the drawn board: flat-topped hexes, column c centred at
// x = c * columnWidth, hex (c, r) centred at y = r * hexHeight / 2 (rows are
// counted in half-hexes), y growing downwards. Turns a pixel into the address
// of the hex under it, for any pixel, also off the board.

#include <cstdint>

#include "foundation/ZTypes.h"

namespace Tavrel {

class HexAddress {
public:
  HexAddress(ZTypes::ZShort column, ZTypes::ZShort row)
      : mColumn(column), mRow(row), mGood(column >= 0 && row >= 0), mValid((column + row) % 2 == 0) {}

  ZTypes::ZShort column() const { return mColumn; }
  ZTypes::ZShort row() const { return mRow; }
  // Both coordinates 0 or more.
  bool isGood() const { return mGood; }
  // Column + row even: a position where a hex can stand.
  bool isValid() const { return mValid; }

private:
  ZTypes::ZShort mColumn;
  ZTypes::ZShort mRow;
  bool mGood;
  bool mValid;
};

class TavrelGeometry {
public:
  // Hex height 66, hex width 76, column width 57.
  TavrelGeometry();

  // Refuses a hex height or column width of 0 and a hex width equal to the
  // column width (the hit test would divide by zero) and then keeps the
  // previous values.
  void setHexParameters(int hexHeight, int hexWidth, int columnWidth);

  HexAddress getHexAddress(int x, int y) const;

  int getHexHeight() const { return mHexHeight; }
  int getHexWidth() const { return mHexWidth; }
  int getColumnWidth() const { return mColumnWidth; }
  int getHalfWidth() const { return mHalfWidth; }
  int getHalfHeight() const { return mHalfHeight; }
  // The horizontal extent of a slanted edge.
  std::int64_t getSlantRun() const { return mSlantRun; }
  float getSlope() const { return mSlope; }

private:
  ZTypes::ZLong mHexHeight = 0;
  ZTypes::ZLong mHexWidth = 0;
  ZTypes::ZLong mHalfWidth = 0;
  ZTypes::ZLong mColumnWidth = 0;
  ZTypes::ZLong mHalfHeight = 0;
  std::int64_t mSlantRun = 0; // wider: the difference of two extreme widths
  float mSlope = 0.0f;
};

} // namespace Tavrel
