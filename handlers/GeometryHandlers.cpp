// The geometry handlers: a pixel of the movie's board picture becomes a hex
// address packed into one integer that the movie can compare and take apart.

#include <cstdint>
#include <limits>

#include "foundation/ZException.h"
#include "host/CMain_IMoaMmXScript.h"
#include "host/TavrelGlobals.h"
#include "host/ZMOAError.h"
#include "host/ZMOAUtilities.h"
#include "model/TavrelGeometry.h"

namespace {

// Settings of the library, not of the engine: they keep the movie's values
// across a shut-down and start-up for as long as the library stays loaded.
ZTypes::ZLong gColumnMult = 1000;
ZTypes::ZLong gRowMult = 10;

// The geometry keeps a column and a row in 16 bits, and a pixel far enough out
// would come back as the wrapped address of another hex. The hit test moves a
// pixel by at most one column and five rows from these estimates, so the
// margins refuse every pixel that would wrap (and a few hexes next to them).
bool beyondAddressableHexes(const Tavrel::TavrelGeometry& geometry, ZTypes::ZLong x, ZTypes::ZLong y) {
  const std::int64_t column =
      (static_cast<std::int64_t>(x) + geometry.getHalfWidth()) / geometry.getColumnWidth();
  const std::int64_t row = 2 * static_cast<std::int64_t>(y) / geometry.getHexHeight();
  const std::int64_t limit = std::numeric_limits<ZTypes::ZShort>::max();
  return column > limit - 3 || column < -limit + 3 || row > limit - 8 || row < -limit + 8;
}

} // namespace

MoaError CMain_IMoaMmXScript::XxSetHexMultipliers(MoaMmCallInfo* callInfo) {
  // Both first: a bad second argument must leave the first coefficient alone.
  const ZTypes::ZLong columnMult = ZMOA::getZLong(callInfo, 1);
  const ZTypes::ZLong rowMult = ZMOA::getZLong(callInfo, 2);
  gColumnMult = columnMult;
  gRowMult = rowMult;
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxSetHexParameters(MoaMmCallInfo* callInfo) {
  const ZTypes::ZLong hexHeight = ZMOA::getZLong(callInfo, 1);
  const ZTypes::ZLong hexWidth = ZMOA::getZLong(callInfo, 2);
  const ZTypes::ZLong columnWidth = ZMOA::getZLong(callInfo, 3);
  TAVREL_REQUIRE_GLOBALS();
  // The geometry refuses values it would later divide by zero with, and keeps
  // its old ones.
  Tavrel::gGlobals->geometry->setHexParameters(hexHeight, hexWidth, columnWidth);
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetHexAddress(MoaMmCallInfo* callInfo) {
  const ZTypes::ZLong x = ZMOA::getZLong(callInfo, 1);
  const ZTypes::ZLong y = ZMOA::getZLong(callInfo, 2);
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::TavrelGeometry& geometry = *Tavrel::gGlobals->geometry;
  if (beyondAddressableHexes(geometry, x, y)) {
    Z_THROW(ZTypes::ZBadParameterException, "pixel lies beyond the addressable hexes");
  }
  const Tavrel::HexAddress address = geometry.getHexAddress(x, y);

  // 64 bits hold any short times any 32-bit coefficient, twice over; a packed
  // value that the host's integer cannot hold is refused instead of wrapped
  // into the address of another hex.
  const std::int64_t packed = static_cast<std::int64_t>(address.column()) * gColumnMult +
                              static_cast<std::int64_t>(address.row()) * gRowMult +
                              (address.isGood() ? 1 : 0);
  if (packed < std::numeric_limits<MoaLong>::min() || packed > std::numeric_limits<MoaLong>::max()) {
    Z_THROW(ZTypes::ZBadParameterException, "packed hex address does not fit an integer");
  }
  IMoaMmValue* const value = owner()->mPMmValue;
  ZMOA_REQUIRE(value, "mPMmValue");
  // A host that cannot make the integer is reported, not taken for an answer.
  ZMOA_CHECK(value->integerToValue(static_cast<MoaLong>(packed), &callInfo->result),
             "error converting integer to MOA value");
  return ZMOA::kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XgetHexAddress(MoaMmCallInfo* callInfo) {
  return XxGetHexAddress(callInfo);
}
