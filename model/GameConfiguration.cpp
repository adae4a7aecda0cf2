#include "model/GameConfiguration.h"

#include <utility>

#include "foundation/ZException.h"
#include "model/TavrelMaps.h"
#include "model/TavrelSymbols.h"

namespace Tavrel {

GameConfiguration::GameConfiguration()
    : mPlayerCount(2), mFirstPlayer(0), mMapType(GameMapTypeEnum::original), mAdvancedGame(false),
      mClassicRules(false), mGameMap(ZTypes::nullSymbol) {
  setupOriginalMap(2);
}

bool operator==(const GameConfiguration& a, const GameConfiguration& b) {
  return a.mPlayerCount == b.mPlayerCount && a.mFirstPlayer == b.mFirstPlayer && a.mMapType == b.mMapType &&
         a.mAdvancedGame == b.mAdvancedGame && a.mClassicRules == b.mClassicRules &&
         a.mGameMap == b.mGameMap && a.mCustomMapDefinition == b.mCustomMapDefinition;
}

void GameConfiguration::setNumPlayers(ZTypes::ZUByte playerCount) {
  lowLevelCheckAndSetNumPlayers(playerCount);
}

void GameConfiguration::lowLevelCheckAndSetNumPlayers(ZTypes::ZUByte playerCount) {
  if (playerCount < 2 || playerCount > MAX_PLAYERS) {
    Z_THROW(ZTypes::ZBadParameterException, "bad value for playerCount");
  }
  mPlayerCount = playerCount;
}

void GameConfiguration::setupOriginalMap(ZTypes::ZUByte playerCount) {
  setNumPlayers(playerCount);
  switch (playerCount) {
  case 2:
    initMap2p(mMapConfiguration);
    break;
  case 3:
    initMap3p(mMapConfiguration);
    break;
  default:
    initMap4p(mMapConfiguration);
    break;
  }
  mMapType = GameMapTypeEnum::original;
  mGameMap = Tavrel::original;
}

void GameConfiguration::setupTestMap(ZTypes::ZUByte playerCount) {
  setNumPlayers(playerCount);
  TavrelTestUtility::initTestMap(mMapConfiguration);
  mMapType = GameMapTypeEnum::test;
  mGameMap = Tavrel::test;
}

void GameConfiguration::setupCustomMap(ZTypes::Symbol gameMap, const GameMapDefinition& definition) {
  // Built aside, so that a map the build refuses replaces nothing.
  MapConfiguration built;
  built.addHexList(definition.getHexList(MapHexType::city1), Tavrel::city1);
  built.addHexList(definition.getHexList(MapHexType::city2), Tavrel::city2);
  built.addHexList(definition.getHexList(MapHexType::city3), Tavrel::city3);
  built.addHexList(definition.getHexList(MapHexType::land), Tavrel::land);
  built.addHexList(definition.getHexList(MapHexType::water), Tavrel::water);
  built.finishInit();

  GameMapDefinition copy(definition);
  mMapConfiguration = built;
  mCustomMapDefinition = std::move(copy);
  mMapType = GameMapTypeEnum::custom;
  mGameMap = gameMap;
}

ZTypes::ZUByte GameConfiguration::numPiecesPerType() const {
  if (mMapType == GameMapTypeEnum::test) {
    return 2;
  }
  return piecesPerTypeFor(mPlayerCount);
}

ZTypes::ZUByte GameConfiguration::piecesPerTypeFor(ZTypes::ZUByte playerCount) {
  switch (playerCount) {
  case 2:
    return 7;
  case 3:
    return 10;
  default:
    return 13;
  }
}

ZTypes::ZUByte GameConfiguration::numLands() const {
  if (mMapType == GameMapTypeEnum::original) {
    switch (mPlayerCount) {
    case 2:
      return 30;
    case 3:
      return 43;
    default:
      return 56;
    }
  }
  if (mMapType == GameMapTypeEnum::test) {
    if (mPlayerCount != 2) {
      Z_THROW(ZTypes::ZBadParameterException, "bad number of players");
    }
    return 5;
  }
  return mCustomMapDefinition.getHexCount(MapHexType::land);
}

namespace {

// The land hexes one deck can fill: one for each land tile, the tile
// exchange included, since it stays on the hex whose tile it lifts and that
// tile goes on to fill another.
int landFillingTilesPerDeck() {
  int count = 0;
  for (int type = 0; type < NUMBER_OF_TILE_TYPES; ++type) {
    if (TileType(static_cast<ZTypes::ZSByte>(type)).isLand()) {
      ++count;
    }
  }
  return count;
}

} // namespace

bool GameConfiguration::isPlayableCustomMap(const GameMapDefinition& definition) {
  if (!definition.isValid() ||
      definition.getPiecesPerType() != piecesPerTypeFor(definition.getPlayerCount())) {
    return false;
  }
  GameConfiguration scratch;
  try {
    scratch.setNumPlayers(definition.getPlayerCount());
    scratch.setupCustomMap(ZTypes::nullSymbol, definition);
  } catch (const ZTypes::ZException&) {
    return false;
  }
  const MapConfiguration& map = scratch.getMapConfiguration();
  // City configuration starts in the three-piece city, and a city with no
  // land beside it never closes, so the game would never end.
  if (!map.getThreePieceCityID().isLegal()) {
    return false;
  }
  for (CityID city(0); city() <= map.getMaxCityID()(); city = CityID(city() + 1)) {
    if (map.getCityNeighborLands(city).empty()) {
      return false;
    }
  }
  // A city closes once the land beside it is filled, so only that land must
  // not outnumber what the decks can fill; land beside no city may stay
  // empty.
  int besideCities = 0;
  for (LandID land(0); land() <= map.getMaxLandID()(); land = LandID(land() + 1)) {
    besideCities += map.getLandNeighborCities(land).empty() ? 0 : 1;
  }
  return besideCities <= definition.getPlayerCount() * landFillingTilesPerDeck();
}

} // namespace Tavrel
