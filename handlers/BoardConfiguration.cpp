// The board configuration handlers: the movie lays out the board of the
// current game from its hex addresses and records, and manages custom maps:
// it has a definition signed, stores definitions under a map symbol and reads
// the store back.

#include <cstdint>
#include <limits>
#include <vector>

#include "foundation/ZException.h"
#include "handlers/RefereeUtilities.h"
#include "handlers/TavrelUtilities.h"
#include "host/CMain_IMoaMmXScript.h"
#include "host/TavrelGlobals.h"
#include "host/ZMOAError.h"
#include "host/ZMOAUtilities.h"
#include "model/GameConfiguration.h"
#include "model/TavrelSymbols.h"
#include "rules/ApplicationState.h"
#include "rules/GameController.h"
#include "rules/RefereeMessages.h"

namespace {

using ZMOA::kMoaErr_NoErr;
using ZTypes::Symbol;
using ZTypes::ZLong;

typedef std::vector<Tavrel::HexAddress> HexAddresses;

const Tavrel::MapConfiguration& gameMap() {
  return Tavrel::gGlobals->gameController->getGameConfiguration().getMapConfiguration();
}

Tavrel::HexAddress addressOf(const Tavrel::HexRecord& record) {
  return Tavrel::HexAddress(record.column(), record.row());
}

void addAllHexes(const Tavrel::MapConfiguration& map, HexAddresses& addresses) {
  for (ZLong hex = 0; hex <= map.getMaxHexID().getZLong(); ++hex) {
    addresses.push_back(addressOf(map.getHex(Tavrel::HexID(hex))));
  }
}

// Every city in city order; with a kind, only the cities of that kind.
void addCities(const Tavrel::MapConfiguration& map, HexAddresses& addresses,
               Symbol kind = ZTypes::nullSymbol) {
  for (ZLong city = 0; city <= map.getMaxCityID().getZLong(); ++city) {
    const Tavrel::HexRecord& record = map.getHex(map.getCityHexID(Tavrel::CityID(city)));
    if (kind == ZTypes::nullSymbol || record.type() == kind) {
      addresses.push_back(addressOf(record));
    }
  }
}

void addLands(const Tavrel::MapConfiguration& map, HexAddresses& addresses) {
  for (ZLong land = 0; land <= map.getMaxLandID().getZLong(); ++land) {
    addresses.push_back(addressOf(map.getHex(map.getLandHexID(Tavrel::LandID(land)))));
  }
}

void addWaters(const Tavrel::MapConfiguration& map, HexAddresses& addresses) {
  for (ZLong water = 0; water <= map.getMaxWaterID().getZLong(); ++water) {
    addresses.push_back(addressOf(map.getHex(map.getWaterHexID(Tavrel::WaterID(water)))));
  }
}

// A column or row: refused as the signed-byte getter refuses what is no
// integer, then read whole, since kept to a byte column 300 would name column 44.
ZLong coordinate(MoaMmCallInfo* callInfo, int index) {
  ZMOA::getZSByte(callInfo, index);
  return ZMOA::getZLong(callInfo, index);
}

// The hex at the column and row of arguments 1 and 2; none where no hex is.
Tavrel::HexID hexAtAddress(MoaMmCallInfo* callInfo) {
  const ZLong column = coordinate(callInfo, 1);
  const ZLong row = coordinate(callInfo, 2);
  const ZLong lowest = std::numeric_limits<short>::min();
  const ZLong highest = std::numeric_limits<short>::max();
  if (column < lowest || column > highest || row < lowest || row > highest) {
    return Tavrel::HexID();
  }
  return gameMap().getHexID(static_cast<short>(column), static_cast<short>(row));
}

void answer(MoaMmCallInfo* callInfo, const MoaMmValue& value) {
  callInfo->result = value;
}

// Arguments 2 and 1 of xAddCustomMap, and of xGenerateMapSignature its only one.
MoaMmValue mapDefinitionArgument(MoaMmCallInfo* callInfo, int index, const char* refusal) {
  const MoaMmValue definition = ZMOA::getMoaMmValue(callInfo, index);
  if (!ZMOA::isValuePropList(definition)) {
    Z_THROW(ZTypes::ZBadParameterException, refusal);
  }
  return definition;
}

} // namespace

// --- The board of the current game -----------------------------------------------------

MoaError CMain_IMoaMmXScript::XxGetHexAddresses(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::MapConfiguration& map = gameMap();
  HexAddresses addresses;
  if (callInfo->argCount == 0) {
    addAllHexes(map, addresses);
  } else if (callInfo->argCount == 1) {
    const Symbol kind = ZMOA::getSymbol(callInfo, 1);
    switch (kind.getZLong()) {
    case Tavrel::SymbolNumbers::city1:
    case Tavrel::SymbolNumbers::city2:
    case Tavrel::SymbolNumbers::city3:
      addCities(map, addresses, kind);
      break;
    case Tavrel::SymbolNumbers::land:
      addLands(map, addresses);
      break;
    case Tavrel::SymbolNumbers::water:
      addWaters(map, addresses);
      break;
    default:
      Z_THROW(ZTypes::ZBadParameterException,
              "Error: gsGetHexAddresses parameter should only take #water,#land,#city1,#city2, or #city3");
    }
  } else {
    Z_THROW(ZTypes::ZBadParameterException, "Error: gsGetHexAddresses should only take 0 or 1 parameter(s).");
  }
  answer(callInfo, ZMOA::getMoaMmValue(addresses));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetLandHexAddresses(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  HexAddresses addresses;
  addLands(gameMap(), addresses);
  answer(callInfo, ZMOA::getMoaMmValue(addresses));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetWaterHexAddresses(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  HexAddresses addresses;
  addWaters(gameMap(), addresses);
  answer(callInfo, ZMOA::getMoaMmValue(addresses));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetCityHexAddresses(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  HexAddresses addresses;
  addCities(gameMap(), addresses);
  answer(callInfo, ZMOA::getMoaMmValue(addresses));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetMaxHexAddress(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Tavrel::MapConfiguration& map = gameMap();
  answer(callInfo, ZMOA::getMoaMmValue(Tavrel::HexAddress(map.getHexMaxCol(), map.getHexMaxRow())));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetHexIDFromAddress(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  if (callInfo->argCount == 2) {
    answer(callInfo, ZMOA::getMoaMmValue(hexAtAddress(callInfo)));
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetHexFromAddress(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  if (callInfo->argCount == 2) {
    // Where no hex is, the look-up refuses the none it is given.
    answer(callInfo, ZMOA::getMoaMmValue(gameMap().getHex(hexAtAddress(callInfo))));
  }
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetHexFromID(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZLong hex = ZMOA::getZLong(callInfo, 1);
  // A number beyond 16 bits is no hex; the look-up refuses it with the rest.
  const bool fits = hex >= std::numeric_limits<short>::min() && hex <= std::numeric_limits<short>::max();
  answer(callInfo, ZMOA::getMoaMmValue(gameMap().getHex(fits ? Tavrel::HexID(hex) : Tavrel::HexID())));
  return kMoaErr_NoErr;
}

// --- Custom maps -----------------------------------------------------------------------

MoaError CMain_IMoaMmXScript::XxGenerateMapSignature(MoaMmCallInfo* callInfo) {
  const MoaMmValue argument = mapDefinitionArgument(
      callInfo, 1, "xGenerateMapSignature accepts property list of map parameters only.");
  long signature = 0;
  try {
    signature = static_cast<long>(ZMOA::translateGameMap(ZMOA::PropList(argument)).getMapSignature());
  } catch (const ZTypes::ZBadParameterException&) {
    signature = 0; // not a valid map
  }
  answer(callInfo, ZMOA::getMoaMmValue(signature));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxAddCustomMap(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const ZMOA::PropList argument(
      mapDefinitionArgument(callInfo, 2, "xAddCustomMap accepts property list of map parameters only."));
  // The map's symbol gets its number only once the map is stored: a refused
  // map must not move the numbers of the symbols met after it, by which the
  // saved games name their maps.
  ZMOA::requireSymbol(ZMOA::getMoaMmValue(callInfo, 1));
  Tavrel::GameMapDefinition definition;
  try {
    definition = ZMOA::translateGameMap(argument);
  } catch (const ZTypes::ZBadParameterException&) {
    // The default definition stays, which is not valid.
  }
  const ZLong given = ZMOA::getZLong(ZMOA::getProperty(argument, Tavrel::mapSignature));
  // A map that signs well but cannot be played to its end is refused here,
  // before any game is set up on it.
  if (!definition.isValid() || static_cast<long long>(definition.getMapSignature()) != given ||
      !Tavrel::GameConfiguration::isPlayableCustomMap(definition)) {
    answer(callInfo, ZMOA::getMoaMmValue(ZTypes::nullSymbol));
    return kMoaErr_NoErr;
  }
  const Symbol mapSymbol = ZMOA::getSymbol(callInfo, 1);
  Tavrel::GameMapsHashMap& store = *Tavrel::gGlobals->customMaps;
  Tavrel::GameMapsHashMap::iterator entry = store.find(mapSymbol);
  if (entry == store.end()) {
    Tavrel::GameMapDefinitions definitions;
    definitions.resize(static_cast<std::int64_t>(Tavrel::GameMapDefinitions::max_size()));
    entry = store.emplace(mapSymbol, definitions).first;
  }
  // A valid definition is for 2 to 4 players.
  entry->second[static_cast<std::size_t>(definition.getPlayerCount() - 2)] = definition;
  answer(callInfo, ZMOA::getMoaMmValue(Tavrel::UPDATE_MESSAGE));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetCustomMapList(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  answer(callInfo, ZMOA::getMoaMmValue(Tavrel::getMapSymbols(*Tavrel::gGlobals->customMaps)));
  return kMoaErr_NoErr;
}

MoaError CMain_IMoaMmXScript::XxGetCustomMap(MoaMmCallInfo* callInfo) {
  TAVREL_REQUIRE_GLOBALS();
  const Symbol mapSymbol = ZMOA::getSymbol(callInfo, 1);
  const Tavrel::GameMapsHashMap& store = *Tavrel::gGlobals->customMaps;
  const Tavrel::GameMapsHashMap::const_iterator entry = store.find(mapSymbol);
  if (entry == store.end()) {
    answer(callInfo, ZMOA::getMoaMmValue(REFEREE_MESSAGE(missingMap)));
  } else if (!Tavrel::isValidGameMapSet(entry->second)) {
    // Readable only once definitions for two, three and four players are stored.
    answer(callInfo, ZMOA::getMoaMmValue(REFEREE_MESSAGE(invalidMap)));
  } else {
    answer(callInfo, ZMOA::getCustomMapValue(entry->second));
  }
  return kMoaErr_NoErr;
}
