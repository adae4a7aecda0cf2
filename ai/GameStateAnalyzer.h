#pragma once
// A computer player's own copy of the board together with what the search
// values again and again: a status report per player of the tiles it may still
// play, the power of every player over every piece kind of each city, the
// coastal water counts and the current player's hand by category. Refreshed
// from the game state before each search; the candidate turns share it
// read-only and copy only what they change.

#include <memory>

#include "ai/CityPowerState.h"
#include "ai/ShipGainTable.h"
#include "ai/StatusReportCache.h"
#include "foundation/ZTypes.h"
#include "model/BasicGameState.h"
#include "model/PlayerStatusReport.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {

// The other cities sharing a neighbouring land hex with a city, ascending;
// the entries past the logical size are -1.
typedef ZTypes::ZArray<Tavrel::CityID, Tavrel::MAX_CITY_LAND_NEIGHBORS> NearbyCityIDs;

class GameStateAnalyzer : public Tavrel::BasicGameState {
public:
  // A hand holds tiles of eight categories at most: the three figures, tavrel,
  // ship, ronin and the two exchanges.
  static constexpr std::size_t MAX_HAND_CATEGORIES = 8;
  typedef ZTypes::ZMap<ZTypes::Symbol, ZTypes::ZUByte, MAX_HAND_CATEGORIES> HandCategoryCounts;
  typedef ZTypes::ZArray<Tavrel::PlayerStatusReport, Tavrel::MAX_PLAYERS> PlayerStatusReports;
  typedef ZTypes::ZArray<CityPowerState, Tavrel::MAX_CITIES> CityPowerStates;

  // Copies the state and analyses it. handKnowledgeWeight 1 lets the reports
  // rest on every player's actual hand, 0 on the open information alone.
  GameStateAnalyzer(const Tavrel::BasicGameState& state, float handKnowledgeWeight);
  // Deep copies: the copy's power states read the copy's own reports. Only
  // the players and cities in use are copied.
  GameStateAnalyzer(const GameStateAnalyzer& other);
  // Takes over the other's position (not its configuration) and analysis.
  GameStateAnalyzer& operator=(const GameStateAnalyzer& other);
  ~GameStateAnalyzer() override;

  // Takes over the state's position (not its configuration) and analyses it.
  void update(const Tavrel::BasicGameState& state);
  // Analyses again; during resetAll the board is reset first.
  void reset() override;
  // Recomputes the whole analysis from the copied board. An uninitialised
  // board throws and leaves the previous analysis.
  virtual void analyze();

  float power(Tavrel::PlayerID player, Tavrel::CityID city, Tavrel::Piece piece) const;
  float adjustedExtrapolatedPower(Tavrel::PlayerID player, Tavrel::CityID city, Tavrel::Piece piece,
                                  Tavrel::Tile tile) const;
  // 0 for a category the current player's hand does not hold.
  ZTypes::ZUByte numTilesInHandMatchingCategory(ZTypes::Symbol category) const;
  const HandCategoryCounts& handCategoryCounts() const { return mAnalysis->mCategories; }
  const CityPowerState& cityInfluenceState(Tavrel::CityID city) const;
  CityPowerState& cityInfluenceState(Tavrel::CityID city);
  // Water hexes next to at least one city.
  ZTypes::ZUByte numCoastalWaterHexes() const { return mAnalysis->mNumCoastalWaterHexes; }
  // Of those, the ones holding no tile and next to at least one open city.
  ZTypes::ZUByte numOpenCoastalWaterHexes() const { return mAnalysis->mNumOpenCoastalWaterHexes; }
  const Tavrel::PlayerStatusReport& playerStatusReport(Tavrel::PlayerID player) const;
  const PlayerStatusReportTable& playerStatusReports() const { return mAnalysis->mReportTable; }
  float handKnowledgeWeight() const { return mAnalysis->mHandKnowledgeWeight; }
  NearbyCityIDs getNearbyCityIDs(Tavrel::CityID city) const;
  // The current player's reports after the tiles candidate turns play on
  // this analysis; emptied by every analysis.
  StatusReportCache& currentPlayerReports() const { return mAnalysis->mCurrentPlayerReports; }
  // What the current player's ship gains at the city, worked out once per
  // analysis.
  const ShipGainTable::CityGain& shipGain(Tavrel::TileType ship, Tavrel::CityID city) const {
    return mAnalysis->mShipGains.gain(*this, ship, city);
  }

private:
  struct Analysis {
    explicit Analysis(float weight);
    Analysis(const Analysis& other);
    Analysis& operator=(const Analysis& other);

    float mHandKnowledgeWeight;
    ZTypes::ZUByte mNumCoastalWaterHexes;
    ZTypes::ZUByte mNumOpenCoastalWaterHexes;
    PlayerStatusReports mReports;
    PlayerStatusReportTable mReportTable;
    CityPowerStates mCityPowerStates;
    HandCategoryCounts mCategories;
    // Not copied: a copy starts empty.
    mutable StatusReportCache mCurrentPlayerReports;
    mutable ShipGainTable mShipGains;
  };

  void countCoastalWater();
  void analyzePlayers();
  void analyzeCities();
  void countHandCategories();

  std::unique_ptr<Analysis> mAnalysis;
};

} // namespace TavrelAI
