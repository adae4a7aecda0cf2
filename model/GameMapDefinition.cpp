#include "model/GameMapDefinition.h"

#include "foundation/ZCRC16.h"

namespace Tavrel {

GameMapDefinition::GameMapDefinition()
    : mMapID("illegal"), mPlayerCount(0), mPiecesPerType(0), mMapHexCounts(), mMapHexLists(),
      mMapSignature(0), mValid(false) {
  mMapHexCounts.fill(0);
}

void GameMapDefinition::throwBadMapHexType() {
  Z_THROW(ZTypes::ZBadParameterException, "bad MapHexType");
}

void GameMapDefinition::calculateSignature() {
  ZTypes::ZULong signature = 0;
  mValid = validateAndSign(signature);
  mMapSignature = mValid ? signature : 0;
}

// The signature covers, in this order and with no separators: player count,
// pieces per kind, each list's count and text (land, water, city1, city2,
// city3), the capacity sum and the map ID. Every value is fed as the byte the
// definition holds, so a sum past 255 wraps as it always has.
bool GameMapDefinition::validateAndSign(ZTypes::ZULong& signature) const {
  ZUtilities::ZCRC16 crc;
  if (mPlayerCount < 2 || mPlayerCount > 4) {
    return false;
  }
  crc.update(mPlayerCount);
  if (mPiecesPerType < 3 || mPiecesPerType > 13) {
    return false;
  }
  crc.update(mPiecesPerType);

  ZTypes::ZUByte capacitySum = 0;
  for (ZTypes::ZUByte kind = 0; kind < MapHexType::NUMBER_OF_MAP_HEX_TYPES; ++kind) {
    const std::string& list = mMapHexLists[kind];
    ZTypes::ZUByte positions = 0;
    try {
      positions = MapConfiguration::validateHexList(list);
    } catch (const ZTypes::ZBadParameterException&) {
      return false;
    }
    const ZTypes::ZUByte count = mMapHexCounts[kind];
    if (count != positions) {
      return false;
    }
    crc.update(count);
    const ZTypes::ZUByte* const bytes = reinterpret_cast<const ZTypes::ZUByte*>(list.data());
    crc.update(bytes, bytes + list.size());
    switch (kind) {
    case MapHexType::city1:
      capacitySum = static_cast<ZTypes::ZUByte>(capacitySum + count);
      break;
    case MapHexType::city2:
      capacitySum = static_cast<ZTypes::ZUByte>(capacitySum + 2 * count);
      break;
    case MapHexType::city3:
      capacitySum = static_cast<ZTypes::ZUByte>(capacitySum + 3 * count);
      break;
    default:
      break;
    }
  }
  // The cities must hold exactly the pieces of the three kinds.
  if (capacitySum != 3 * mPiecesPerType) {
    return false;
  }
  crc.update(capacitySum);

  if (mMapID.empty()) {
    return false;
  }
  const ZTypes::ZUByte* const id = reinterpret_cast<const ZTypes::ZUByte*>(mMapID.data());
  crc.update(id, id + mMapID.size());

  signature = crc();
  return true;
}

bool operator==(const GameMapDefinition& a, const GameMapDefinition& b) {
  return a.mMapID == b.mMapID && a.mPlayerCount == b.mPlayerCount && a.mPiecesPerType == b.mPiecesPerType &&
         a.mMapHexCounts == b.mMapHexCounts && a.mMapHexLists == b.mMapHexLists &&
         a.mMapSignature == b.mMapSignature && a.mValid == b.mValid;
}

} // namespace Tavrel
