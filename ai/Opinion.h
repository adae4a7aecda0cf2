#pragma once
// A computer player's sense of value: what a tile in the hand is worth, what
// placing a tile next to a city gains, what a power margin over one piece is
// worth as the board fills up, and what a whole candidate turn is worth.
// Valuations are single-precision floats; a value becomes a selector weight
// only through weightFromValue.

#include "ai/CityPowerState.h"
#include "foundation/ZTypes.h"
#include "model/GameConfiguration.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {

class CompressedTurnAnalyzer;
class GameStateAnalyzer;

class Opinion {
public:
  explicit Opinion(const Tavrel::GameConfiguration& configuration);
  virtual ~Opinion();

  // The sum over the cities next to the land hex of valueOfPlacementForCity.
  // exchange: the tile is the one a tile exchange lifts from that hex.
  virtual float valueOfPlacement(Tavrel::Tile tile, Tavrel::LandID land, const CompressedTurnAnalyzer& turn,
                                 bool exchange) const;
  // "bad tile" for anything but the twenty tile types.
  virtual float baseValueOfTile(Tavrel::TileType type) const;
  // The worth of a tile of the current player's hand: less as the land fills
  // and the more tiles of its category the hand holds.
  virtual float valueOfTile(Tavrel::TileType type, const GameStateAnalyzer& analyzer) const;
  virtual float valueOfTurn(const CompressedTurnAnalyzer& turn) const;
  virtual float valueOfCityChanges(const CompressedTurnAnalyzer& turn) const;
  virtual float valueOfPlayerPower(const CityPowerState& state, Tavrel::PlayerID player, Tavrel::Piece piece,
                                   float progress) const;
  // progress: the share of the map's land already covered.
  virtual float valueOfRelativePower(float margin, unsigned char emptyLands, float progress) const;
  virtual float valueOfTiles(const Tavrel::TileTypeSet& tiles, const GameStateAnalyzer& analyzer) const;
  virtual float valueOfPlacementForCity(Tavrel::Tile tile, Tavrel::CityID city,
                                        const CompressedTurnAnalyzer& turn, bool exchange) const;

  // 0 below 0 (and for a value that is not a number), 65536 above 65536,
  // otherwise truncated toward zero.
  static ZTypes::ZULong weightFromValue(float value);
  float tileCostFactor() const;
  float computeTileCostFactor() const;
  // The worth of the tiles the turn uses, never below 0.
  float valueOfPlayedTiles(const CompressedTurnAnalyzer& turn) const;
  // The score of a change of the owner's margin over a piece from before to
  // after, with emptyLands land hexes left around the city.
  float scoreMargin(unsigned char emptyLands, bool waterLeft, int before, int after) const;

private:
  ZTypes::ZUByte mPiecesPerType;
  float mFigureWeight;
  float mTavrelWeight;
  float mShipWeight;
  float mRoninValue;
  float mPieceExchangeValue;
  float mTileExchangeValue;
  // The margin a player expects to lose per empty land, falling along a ramp
  // as the board fills.
  float mRampStart;
  float mRampEnd;
  float mRampLength;
  mutable float mRampSlope;
  float mMarginCap;
  float mMarginUnit;
  // How much a margin counts, falling with the empty land left to change it.
  float mFarFactor;
  float mFarDistance;
  float mFactorShape;
  mutable float mFactorSlope;
  float mCostWeight;
  mutable float mTileCostFactor;
};

} // namespace TavrelAI
