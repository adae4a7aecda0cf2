#pragma once
// The power of every player over every piece kind of one city: the influence
// the players have there now plus what each can still expect to add before
// the city closes, extrapolated from the tiles it may still hold and from the
// empty land and water hexes left around the city. Derived values are brought
// up to date lazily: every change marks the state dirty and the next query
// recalculates.

#include <boost/array.hpp>

#include "foundation/ZTypes.h"
#include "model/CityInfluenceState.h"
#include "model/PlayerStatusReport.h"
#include "model/PowerDistribution.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {

// One report per player, indexed by PlayerID; null beyond the player count.
typedef boost::array<const Tavrel::PlayerStatusReport*, Tavrel::MAX_PLAYERS> PlayerStatusReportTable;

class CityPowerState : public Tavrel::CityInfluenceState {
public:
  // The expected influence of one player's possible land tiles over one piece
  // kind here, and the power it adds up to.
  struct PowerRecord {
    Tavrel::PowerDistribution mDistribution;
    float mPower = 0.0f;
  };
  typedef boost::array<PowerRecord, Tavrel::NUMBER_OF_PIECE_TYPES> PlayerPowers;
  typedef ZTypes::ZArray<PlayerPowers, Tavrel::MAX_PLAYERS> PowerArray;

  CityPowerState();
  // Copies hold only the players in use; the report table stays the source's
  // until it is rebound.
  CityPowerState(const CityPowerState& other);
  CityPowerState& operator=(const CityPowerState& other);
  ~CityPowerState() override;

  using Tavrel::CityInfluenceState::initialize;
  // Binds the state to the reports and the searched player once its influence
  // part has been filled from the board.
  void initialize(ZTypes::ZUByte players, const PlayerStatusReportTable& reports, Tavrel::PlayerID current);
  void markDirty();
  // Another report table, whose reports may differ: the powers are recomputed.
  void setPlayerStatusReports(const PlayerStatusReportTable& reports);
  // Another table holding copies of the very reports bound so far: the powers
  // computed from them still hold.
  void rebindPlayerStatusReports(const PlayerStatusReportTable& reports);
  // Another table whose reports are those bound so far but for the searched
  // player's: the powers are recomputed.
  void setCurrentPlayerStatusReport(const PlayerStatusReportTable& reports);

  // A tile placed on an empty neighbouring hex.
  void applyTile(Tavrel::Tile tile);
  void addTile(Tavrel::Tile tile) override;
  // Takes a neighbouring tile away again (see the base).
  void subtractTile(Tavrel::Tile tile);
  void recalculate() const override;
  // Best and second-best power over one piece kind; "illegal piece" outside
  // the three kinds.
  void calculatePowerOverPiece(Tavrel::Piece piece) const;

  float power(Tavrel::PlayerID player, Tavrel::Piece piece) const;
  float bestPower(Tavrel::Piece piece) const;
  float secondPower(Tavrel::Piece piece) const;
  // The player's lead over the others (0 when the lead is shared), or minus
  // its distance to the leader.
  float playerRelativePower(Tavrel::PlayerID player, Tavrel::Piece piece) const;
  // The player's power if the tile were placed next to this city. The state
  // itself does not change.
  float adjustedExtrapolatedPower(Tavrel::PlayerID player, Tavrel::Piece piece, Tavrel::Tile tile) const;

  ZTypes::ZULong numPlayers() const { return mPowers.size(); }
  Tavrel::PlayerID currentPlayer() const { return mCurrentPlayer; }
  bool lastLandFilled() const { return mLastLandFilled; }
  const PlayerStatusReportTable* playerStatusReports() const { return mReports; }

private:
  typedef boost::array<float, Tavrel::NUMBER_OF_PIECE_TYPES> PerPiece;

  void copyPowerPart(const CityPowerState& other);
  void updateIfDirty() const;
  const Tavrel::PlayerStatusReport& report(Tavrel::PlayerID player) const;
  // The empty land hexes the player can still expect to fill: the searched
  // player is about to place a tile of its own, so one of them counts as taken.
  ZTypes::ZUByte landCountFor(Tavrel::PlayerID player) const;
  int influenceOf(Tavrel::PlayerID player, Tavrel::Piece piece) const;
  // The player's land tiles that may still come here, per piece kind.
  void buildDistributions(Tavrel::PlayerID player, const Tavrel::PlayerStatusReport& playerReport) const;
  void markDistributionStale(Tavrel::PlayerID player);

  const PlayerStatusReportTable* mReports;
  mutable PowerArray mPowers;
  mutable PerPiece mBestPower;
  mutable PerPiece mSecondPower;
  Tavrel::PlayerID mCurrentPlayer;
  bool mLastLandFilled;
  // The powers need recomputing; the base keeps its own flag for the influence.
  mutable bool mDirty;
  // One bit per player whose distributions need rebuilding at the next
  // recalculation. The searched player's are always rebuilt: its report
  // changes with every tile a candidate plays.
  mutable ZTypes::ZUByte mStaleDistributions;
};

} // namespace TavrelAI
