/*
 * Holds a copy of a game state and derives from it a report per player, a power state per city,
 * counts of coastal water and the tile categories in the current player's hand. The analysis is
 * rebuilt whole when the state is replaced or reset, and copied along with the analyser. City
 * states read the reports through a table of pointers into the same analysis, so players are
 * analysed before cities and a copy must be bound to its own table.
 */
#include "ai/GameStateAnalyzer.h"

#include "foundation/ZException.h"

namespace TavrelAI {

using Tavrel::CityID;
using Tavrel::LandID;
using Tavrel::MapConfiguration;
using Tavrel::Piece;
using Tavrel::PlayerID;
using Tavrel::WaterID;

GameStateAnalyzer::Analysis::Analysis(float weight)
    : mHandKnowledgeWeight(weight), mNumCoastalWaterHexes(0), mNumOpenCoastalWaterHexes(0) {
  mReportTable.fill(nullptr);
}

// Delegates to the assignment, which rebuilds the pointer table; a memberwise copy would leave it
// aimed at the other's reports.
GameStateAnalyzer::Analysis::Analysis(const Analysis& other)
    : mHandKnowledgeWeight(other.mHandKnowledgeWeight) {
  *this = other;
}

GameStateAnalyzer::Analysis& GameStateAnalyzer::Analysis::operator=(const Analysis& other) {
  if (this == &other) {
    return *this;
  }
  mHandKnowledgeWeight = other.mHandKnowledgeWeight;
  mNumCoastalWaterHexes = other.mNumCoastalWaterHexes;
  mNumOpenCoastalWaterHexes = other.mNumOpenCoastalWaterHexes;
  // Sized before the loop takes addresses, because a later resize could move the reports and leave
  // the table dangling.
  mReports.resize(other.mReports.size());
  mReportTable.fill(nullptr);
  for (ZTypes::ZULong p = 0; p < other.mReports.size(); ++p) {
    mReports[p] = other.mReports[p];
    mReportTable[p] = &mReports[p];
  }
  // The reports behind the new table equal the old ones, so the powers hold.
  mCityPowerStates.resize(other.mCityPowerStates.size());
  for (ZTypes::ZULong c = 0; c < other.mCityPowerStates.size(); ++c) {
    mCityPowerStates[c] = other.mCityPowerStates[c];
    // Until this call the copied state still refers to the other analysis's table.
    mCityPowerStates[c].rebindPlayerStatusReports(mReportTable);
  }
  mCategories = other.mCategories;
  // These two are not copied: the target starts with both empty, as after analyze.
  mCurrentPlayerReports.clear();
  mShipGains.clear();
  return *this;
}

GameStateAnalyzer::GameStateAnalyzer(const Tavrel::BasicGameState& state, float handKnowledgeWeight)
    : Tavrel::BasicGameState(state), mAnalysis(new Analysis(handKnowledgeWeight)) {
  analyze();
}

GameStateAnalyzer::GameStateAnalyzer(const GameStateAnalyzer& other)
    : Tavrel::BasicGameState(other), mAnalysis(new Analysis(*other.mAnalysis)) {}

GameStateAnalyzer& GameStateAnalyzer::operator=(const GameStateAnalyzer& other) {
  if (this != &other) {
    Tavrel::BasicGameState::operator=(other);
    *mAnalysis = *other.mAnalysis;
  }
  return *this;
}

GameStateAnalyzer::~GameStateAnalyzer() = default;

void GameStateAnalyzer::update(const Tavrel::BasicGameState& state) {
  Tavrel::BasicGameState::operator=(state);
  analyze();
}

void GameStateAnalyzer::reset() {
  if (isFullReset()) {
    Tavrel::BasicGameState::reset();
  }
  analyze();
}

// The throw comes before any change to the analysis, but update has by then already replaced the
// state.
void GameStateAnalyzer::analyze() {
  if (!isInitialized()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to analyze uninitialized BasicGameState");
  }
  mAnalysis->mCurrentPlayerReports.clear();
  mAnalysis->mShipGains.clear();
  countCoastalWater();
  analyzePlayers();
  analyzeCities();
  countHandCategories();
}

// A hex is coastal if it borders a city, and open if it also holds no ship and at least one of
// those cities is not closed. An empty hex between a closed and an open city adds 1 to both
// counts.
void GameStateAnalyzer::countCoastalWater() {
  const MapConfiguration& map = configuration().getMapConfiguration();
  ZTypes::ZUByte coastal = 0;
  ZTypes::ZUByte open = 0;
  for (ZTypes::ZSByte w = 0; w <= map.getMaxWaterID()(); ++w) {
    const WaterID water(w);
    const MapConfiguration::NeighborCities& cities = map.getWaterNeighborCities(water);
    if (cities.empty()) {
      continue;
    }
    ++coastal;
    if (getPlacedShip(water).exists()) {
      continue;
    }
    for (const CityID city : cities) {
      if (!isCityClosed(city)) {
        ++open;
        // One open city is enough; going on would count a hex between two open cities twice.
        break;
      }
    }
  }
  mAnalysis->mNumCoastalWaterHexes = coastal;
  mAnalysis->mNumOpenCoastalWaterHexes = open;
}

void GameStateAnalyzer::analyzePlayers() {
  Analysis& analysis = *mAnalysis;
  const ZTypes::ZUByte players = configuration().getPlayerCount();
  analysis.mReports.resize(players);
  analysis.mReportTable.fill(nullptr);
  for (ZTypes::ZUByte p = 0; p < players; ++p) {
    analysis.mReports[p].initialize(getPlayerState(PlayerID(p)), analysis.mHandKnowledgeWeight);
    analysis.mReportTable[p] = &analysis.mReports[p];
  }
}

void GameStateAnalyzer::analyzeCities() {
  Analysis& analysis = *mAnalysis;
  const MapConfiguration& map = configuration().getMapConfiguration();
  const ZTypes::ZUByte players = configuration().getPlayerCount();
  analysis.mCityPowerStates.resize(map.getMaxCityID()() + 1);
  for (ZTypes::ZSByte c = 0; c <= map.getMaxCityID()(); ++c) {
    CityPowerState& state = analysis.mCityPowerStates[static_cast<std::size_t>(c)];
    computeCityInfluenceState(CityID(c), state);
    state.initialize(players, analysis.mReportTable, currentPlayer());
    state.recalculate();
  }
}

void GameStateAnalyzer::countHandCategories() {
  HandCategoryCounts& categories = mAnalysis->mCategories;
  // Starts from empty counts, or repeated analyses would add up.
  categories = HandCategoryCounts();
  for (const Tavrel::TileType type : getPlayerState(currentPlayer()).hand()) {
    ++categories[type.category()];
  }
}

float GameStateAnalyzer::power(PlayerID player, CityID city, Piece piece) const {
  return cityInfluenceState(city).power(player, piece);
}

float GameStateAnalyzer::adjustedExtrapolatedPower(PlayerID player, CityID city, Piece piece,
                                                   Tavrel::Tile tile) const {
  return cityInfluenceState(city).adjustedExtrapolatedPower(player, piece, tile);
}

// A category with no tile in the hand has no entry and answers 0; the lookup adds none.
ZTypes::ZUByte GameStateAnalyzer::numTilesInHandMatchingCategory(ZTypes::Symbol category) const {
  const HandCategoryCounts& categories = mAnalysis->mCategories;
  const auto range = categories.equal_range(category);
  return range.first == range.second ? 0 : range.first->second;
}

// The ID is itself the index, so it must lie between 0 and the map's highest city ID.
const CityPowerState& GameStateAnalyzer::cityInfluenceState(CityID city) const {
  return mAnalysis->mCityPowerStates[static_cast<std::size_t>(city())];
}

CityPowerState& GameStateAnalyzer::cityInfluenceState(CityID city) {
  return mAnalysis->mCityPowerStates[static_cast<std::size_t>(city())];
}

const Tavrel::PlayerStatusReport& GameStateAnalyzer::playerStatusReport(PlayerID player) const {
  return mAnalysis->mReports[static_cast<std::size_t>(player())];
}

// Collects the cities that share a land hex with this one, each once even when they share several.
// The city meets itself through its own neighbouring lands, so it must be in the set before it is
// removed; a city without neighbouring land throws. If the lands around city 3 border {3, 4} and
// {3, 4, 7}, cities 4 and 7 are added.
NearbyCityIDs GameStateAnalyzer::getNearbyCityIDs(CityID city) const {
  const MapConfiguration& map = configuration().getMapConfiguration();
  // The city itself and at most one other city per neighbouring land hex.
  ZTypes::ZSet<CityID, Tavrel::MAX_CITY_LAND_NEIGHBORS + 1> cities;
  for (const LandID land : map.getCityNeighborLands(city)) {
    for (const CityID neighbor : map.getLandNeighborCities(land)) {
      cities.insert(neighbor);
    }
  }
  if (cities.erase(city) == 0) {
    Z_THROW(ZTypes::ZException, "cid expected in set but missing instead");
  }
  NearbyCityIDs nearby{CityID()};
  for (const CityID neighbor : cities) {
    nearby.push_back(neighbor);
  }
  return nearby;
}

} // namespace TavrelAI
