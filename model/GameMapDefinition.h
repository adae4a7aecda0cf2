#pragma once
// A custom map as the host movie hands it over: name, player count, pieces per
// kind and the five hex lists with their lengths. It validates itself and
// signs its bytes with a CRC-16; the movie supplies the expected signature.

#include <boost/array.hpp>
#include <string>
#include <unordered_map>

#include "foundation/ZTypes.h"
#include "model/MapConfiguration.h"

namespace Tavrel {

class GameMapDefinition {
public:
  typedef boost::array<ZTypes::ZUByte, MapHexType::NUMBER_OF_MAP_HEX_TYPES> HexCounts;
  typedef boost::array<std::string, MapHexType::NUMBER_OF_MAP_HEX_TYPES> HexLists;

  // Map ID "illegal", everything else 0 or empty, not valid.
  GameMapDefinition();

  std::string getMapID() const { return mMapID; }
  ZTypes::ZUByte getPlayerCount() const { return mPlayerCount; }
  ZTypes::ZUByte getPiecesPerType() const { return mPiecesPerType; }
  ZTypes::ZUByte getHexCount(MapHexType type) const { return mMapHexCounts[index(type)]; }
  std::string getHexList(MapHexType type) const { return mMapHexLists[index(type)]; }
  const HexCounts& getHexCounts() const { return mMapHexCounts; }
  const HexLists& getHexLists() const { return mMapHexLists; }
  ZTypes::ZULong getMapSignature() const { return mMapSignature; }

  // The setters keep the signature and the valid flag: sign again afterwards.
  void setMapID(const std::string& mapID) { mMapID = mapID; }
  void setPlayerCount(ZTypes::ZUByte playerCount) { mPlayerCount = playerCount; }
  void setPiecesPerType(ZTypes::ZUByte piecesPerType) { mPiecesPerType = piecesPerType; }
  void setHexCount(MapHexType type, ZTypes::ZUByte count) { mMapHexCounts[index(type)] = count; }
  void setHexList(MapHexType type, const std::string& list) { mMapHexLists[index(type)] = list; }

  // Validates the definition and computes its signature; an invalid
  // definition gets signature 0. Never throws for bad data.
  void calculateSignature();
  bool isValid() const { return mValid; }
  bool checkSignature(ZTypes::ZULong signature) const { return signature == mMapSignature; }

  friend bool operator==(const GameMapDefinition& a, const GameMapDefinition& b);
  friend bool operator!=(const GameMapDefinition& a, const GameMapDefinition& b) { return !(a == b); }

private:
  // Refuses a kind outside the five.
  static std::size_t index(MapHexType type) {
    if (type() >= MapHexType::NUMBER_OF_MAP_HEX_TYPES) {
      throwBadMapHexType();
    }
    return type();
  }
  [[noreturn]] static void throwBadMapHexType();
  bool validateAndSign(ZTypes::ZULong& signature) const;

  std::string mMapID;
  ZTypes::ZUByte mPlayerCount;
  ZTypes::ZUByte mPiecesPerType;
  HexCounts mMapHexCounts;
  HexLists mMapHexLists;
  ZTypes::ZULong mMapSignature;
  bool mValid;
};

// A custom map's definitions for 2, 3 and 4 players (element playerCount - 2),
// and the store of custom maps by map symbol.
typedef ZTypes::ZArray<GameMapDefinition, 3> GameMapDefinitions;
typedef std::unordered_map<ZTypes::Symbol, GameMapDefinitions> GameMapsHashMap;

} // namespace Tavrel
