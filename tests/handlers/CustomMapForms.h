#pragma once
// Custom map definitions written as the movie hands them to xAddCustomMap.

#include <string>

#include "model/GameMapDefinition.h"
#include "model/TavrelTypes.h"
#include "rules/CustomMaps.h"

namespace HandlerTesting {

// The built-in two-player layout under its own name, as the movie stores it.
inline std::string originalMap() {
  const Tavrel::GameMapDefinition map = RulesTestSupport::playableDefinition(2);
  using Tavrel::MapHexType;
  const char* const keys[] = {"#land", "#water", "#city1", "#city2", "#city3"};
  std::string counts = "[";
  std::string lists = "[";
  for (int kind = 0; kind < MapHexType::NUMBER_OF_MAP_HEX_TYPES; ++kind) {
    const MapHexType type(static_cast<ZTypes::ZUByte>(kind));
    counts += std::string(kind > 0 ? ", " : "") + keys[kind] + ": " + std::to_string(map.getHexCount(type));
    lists += std::string(kind > 0 ? ", " : "") + keys[kind] + ": \"" + map.getHexList(type) + "\"";
  }
  return "[#mapID: \"" + map.getMapID() +
         "\", #playerCount: 2, #piecesPerType: " + std::to_string(map.getPiecesPerType()) +
         ", #mapHexCounts: " + counts + "], #mapHexLists: " + lists +
         "], #mapSignature: " + std::to_string(map.getMapSignature()) + "]";
}

} // namespace HandlerTesting
