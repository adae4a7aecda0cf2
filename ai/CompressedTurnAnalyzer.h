#pragma once
// The candidate turn the turn search builds and values: a compressed turn
// that also follows the consequences of every part added over a shared,
// read-only analysed board. It keeps private copies of only what its parts
// touch (the current player's status report, the power states of the cities
// its tiles border, the contents of the two cities of a piece exchange) and
// answers everything else from the analyser. Copies are deep and independent;
// the analyser must outlive every turn built on it.

#include <boost/array.hpp>
#include <memory>

#include "ai/CityPowerState.h"
#include "ai/CompressedTurn.h"
#include "ai/GameStateAnalyzer.h"
#include "foundation/ZTypes.h"
#include "model/BasicGameState.h"
#include "model/MapConfiguration.h"
#include "model/PlayerStatusReport.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {

class CompressedTurnAnalyzer : public CompressedTurn {
public:
  // A turn touches at most twelve cities with its tiles (a tile exchange four,
  // the ronin two, three ships six) and two more with a piece exchange.
  static constexpr std::size_t MAX_CACHED_POWER_STATES = 12;
  static constexpr std::size_t MAX_TOUCHED_CITIES = 14;
  typedef ZTypes::ZSet<Tavrel::CityID, MAX_TOUCHED_CITIES> TouchedCityIDs;
  // The power states of the cities next to a hex, in the map's order.
  struct CityPowerStates {
    boost::array<CityPowerState*, Tavrel::MAX_NEIGHBOR_CITIES> mStates;
    ZTypes::ZUByte mCount = 0;
  };

  explicit CompressedTurnAnalyzer(const GameStateAnalyzer& analyzer);
  CompressedTurnAnalyzer(const CompressedTurnAnalyzer& other);
  // Keeps its own analyser, whose board must equal the other's; otherwise it
  // throws and changes nothing.
  CompressedTurnAnalyzer& operator=(const CompressedTurnAnalyzer& other);
  ~CompressedTurnAnalyzer() override;

  void reset() override;
  void addPieceExchange(Tavrel::Piece piece1, Tavrel::CityID city1, Tavrel::Piece piece2,
                        Tavrel::CityID city2) override;
  void addLandTilePlacement(Tavrel::TileType tile, Tavrel::LandID land) override;
  void addTileExchange(Tavrel::LandID from, Tavrel::LandID to) override;
  void addRoninTilePlacement(Tavrel::LandID land) override;
  void addShipTilePlacement(Tavrel::TileType ship, Tavrel::WaterID water) override;
  void finish() override;

  const GameStateAnalyzer& analyzer() const;
  Tavrel::PlayerID currentPlayer() const;
  // The turn's own state of the city once a part has touched it, else the
  // analyser's.
  const CityPowerState& cityInfluenceState(Tavrel::CityID city) const;
  // The contents after the turn's piece exchange.
  Tavrel::CityContents getCityContents(Tavrel::CityID city) const;
  const TouchedCityIDs& touchedCityIDs() const;
  // The tile types the turn uses.
  Tavrel::TileTypeSet playedTiles() const;
  // The turn's copy of the current player's report, and the table its power
  // states read.
  const Tavrel::PlayerStatusReport& playerStatusReport() const;
  const PlayerStatusReportTable& playerStatusReports() const;

  // The building blocks of the add operations.
  void useTile(Tavrel::TileType type);
  void addLandTile(Tavrel::TileType type, Tavrel::LandID land);
  // The cities (none, one or two) next to a land or a water hex.
  CityPowerStates cacheInfluenceStatePair(Tavrel::LandID land);
  CityPowerStates cacheInfluenceStatePair(Tavrel::WaterID water);
  // The turn's own state of the city, copied from the analyser on first use;
  // null when the cache has no room left.
  CityPowerState* cacheCityPowerState(Tavrel::CityID city);
  CityPowerStates cacheInfluenceStates(const Tavrel::MapConfiguration::NeighborCities& cities);

private:
  struct TurnCache;

  std::unique_ptr<TurnCache> mCache;
};

} // namespace TavrelAI
