/*
 * Scores a candidate turn as the change in power over the cities it touches minus the cost of the
 * tiles it plays. Each power margin is reduced by an expected loss, capped, and scaled down by the
 * empty land around the city, while tile costs are brought to the same scale by one cost factor. A
 * separate path scores a single placement by comparing a city's whole-number status with and
 * without the tile. The two slopes and the cost factor are worked out on first use and kept in
 * mutable members, where 0 means not yet computed.
 */
#include "ai/Opinion.h"

#include <algorithm>

#include "ai/CompressedTurnAnalyzer.h"
#include "ai/GameStateAnalyzer.h"
#include "foundation/ZException.h"
#include "model/CityInfluenceState.h"

namespace TavrelAI {

using Tavrel::CityContents;
using Tavrel::CityID;
using Tavrel::LandID;
using Tavrel::Piece;
using Tavrel::PlayerID;
using Tavrel::Tile;
using Tavrel::TileType;

namespace {

bool isTileType(TileType type) {
  return type() >= 0 && type() < Tavrel::NUMBER_OF_TILE_TYPES;
}

// The share of the map's land hexes that still hold no tile.
float emptyLandShare(const GameStateAnalyzer& analyzer) {
  return static_cast<float>(analyzer.numEmptyLands()) /
         static_cast<float>(analyzer.configuration().numLands());
}

} // namespace

Opinion::Opinion(const Tavrel::GameConfiguration& configuration)
    : mPiecesPerType(configuration.numPiecesPerType()), mFigureWeight(1.0f), mTavrelWeight(2.0f),
      mShipWeight(2.0f), mRoninValue(20.0f), mPieceExchangeValue(16.0f), mTileExchangeValue(8.0f),
      mRampStart(0.5f), mRampEnd(0.0f), mRampLength(0.5f), mRampSlope(0.0f), mMarginCap(64.0f),
      mMarginUnit(1.0f), mFarFactor(0.25f), mFarDistance(5.0f), mFactorShape(0.0f), mFactorSlope(0.0f),
      mCostWeight(1.0f), mTileCostFactor(0.0f) {}

Opinion::~Opinion() = default;

ZTypes::ZULong Opinion::weightFromValue(float value) {
  // The negated test also catches a value that is not a number, which would fail every ordinary
  // comparison and make the cast below undefined.
  if (!(value >= 0.0f)) {
    return 0;
  }
  if (value > 65536.0f) {
    return 65536;
  }
  return static_cast<ZTypes::ZULong>(value);
}

// ---------------------------------------------------------------------------
// Tiles

float Opinion::baseValueOfTile(TileType type) const {
  if (!isTileType(type)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad tile");
  }
  const float influence = static_cast<float>(type.influence());
  switch (type.category().getZLong()) {
  case Tavrel::SymbolNumbers::buddha:
  case Tavrel::SymbolNumbers::helmet:
  case Tavrel::SymbolNumbers::rice:
    // An influence of 3 gives 1 * 16 * 3 = 48 here, and 96 for a tavrel or ship. The ronin and the
    // exchanges ignore influence and are worth a flat 320, 256 and 128.
    return mFigureWeight * 16.0f * influence;
  case Tavrel::SymbolNumbers::tavrel:
    return mTavrelWeight * 16.0f * influence;
  case Tavrel::SymbolNumbers::ship:
    return mShipWeight * 16.0f * influence;
  case Tavrel::SymbolNumbers::ronin:
    return mRoninValue * 16.0f;
  case Tavrel::SymbolNumbers::piece_exchange:
    return mPieceExchangeValue * 16.0f;
  case Tavrel::SymbolNumbers::tile_exchange:
    return mTileExchangeValue * 16.0f;
  default:
    Z_THROW(ZTypes::ZBadParameterException, "bad tile");
  }
}

float Opinion::valueOfTile(TileType type, const GameStateAnalyzer& analyzer) const {
  const float base = baseValueOfTile(type);
  const float sameCategory = static_cast<float>(analyzer.numTilesInHandMatchingCategory(type.category()));
  // The type must be in the current player's hand, because the count is 0 for a category not held
  // and is the divisor here. A base of 48 with half the land empty and two such tiles in hand
  // gives 48 * 0.5 / 2 = 12.
  float value = base * emptyLandShare(analyzer) / sameCategory;
  if (type.isWater()) {
    // A map without coastal water leaves a ship nothing to do.
    const ZTypes::ZUByte coastal = analyzer.numCoastalWaterHexes();
    const float openShare =
        coastal == 0 ? 0.0f
                     : static_cast<float>(analyzer.numOpenCoastalWaterHexes()) / static_cast<float>(coastal);
    value *= openShare;
  }
  return value;
}

float Opinion::valueOfTiles(const Tavrel::TileTypeSet& tiles, const GameStateAnalyzer& analyzer) const {
  float total = 0.0f;
  for (const TileType type : tiles) {
    total += valueOfTile(type, analyzer);
  }
  return total;
}

float Opinion::valueOfPlayedTiles(const CompressedTurnAnalyzer& turn) const {
  return std::max(valueOfTiles(turn.playedTiles(), turn.analyzer()), 0.0f);
}

// Fixes the exchange rate between tiles and margins: half the summed base value of all types, with
// water tiles counted at half, costs as much as three full margins for each of the pieces below.
float Opinion::computeTileCostFactor() const {
  float sum = 0.0f;
  for (ZTypes::ZSByte t = 0; t < Tavrel::NUMBER_OF_TILE_TYPES; ++t) {
    const TileType type(t);
    const float value = baseValueOfTile(type);
    sum += type.isWater() ? value / 2.0f : value;
  }
  // Integer division makes this a majority of one piece kind: 5 pieces give 3, so the numerator
  // below becomes 3 * 64 * 3 = 576.
  const float pieces = static_cast<float>(mPiecesPerType / 2 + 1);
  mTileCostFactor = mCostWeight * pieces * mMarginCap * 3.0f / (sum / 2.0f);
  return mTileCostFactor;
}

float Opinion::tileCostFactor() const {
  if (mTileCostFactor == 0.0f) {
    computeTileCostFactor();
  }
  return mTileCostFactor;
}

// ---------------------------------------------------------------------------
// Turns

float Opinion::valueOfTurn(const CompressedTurnAnalyzer& turn) const {
  const float costFactor = tileCostFactor();
  float score = valueOfCityChanges(turn) - valueOfPlayedTiles(turn) * costFactor;
  const TileType slow = turn.slowTileType();
  if (!(slow() >= 0 && slow() <= 20)) {
    // A turn must place a slow tile whenever the hand has one to place.
    const Tavrel::Hand& hand = turn.analyzer().getPlayerState(turn.currentPlayer()).hand();
    for (const TileType type : hand) {
      if (type.isBasicLand() || type.isTileExchange()) {
        // Charged once, 64 * 16 = 1024, however many such tiles the hand holds; a hand without one
        // is not charged.
        score -= mMarginCap * 16.0f;
        break;
      }
    }
  }
  return score;
}

float Opinion::valueOfCityChanges(const CompressedTurnAnalyzer& turn) const {
  const GameStateAnalyzer& analyzer = turn.analyzer();
  const PlayerID player = turn.currentPlayer();
  // Taken from the board before the turn and used for both sides, so the land the turn itself
  // covers does not shift the scale between before and after.
  const float progress = 1.0f - emptyLandShare(analyzer);
  float total = 0.0f;
  for (const CityID city : turn.touchedCityIDs()) {
    const CityPowerState& before = analyzer.cityInfluenceState(city);
    const CityPowerState& after = turn.cityInfluenceState(city);
    const CityContents contentsAfter = turn.getCityContents(city);
    const CityContents& contentsBefore = analyzer.getCityContents(city);
    for (ZTypes::ZSByte j = 0; j < Tavrel::NUMBER_OF_PIECE_TYPES; ++j) {
      const Piece piece(j);
      // The contents are tested separately on each side because a piece exchange can change them:
      // a piece that arrives only adds its value, and one that leaves only subtracts it.
      if (contentsAfter.hasPiece(piece)) {
        total += valueOfPlayerPower(after, player, piece, progress);
      }
      if (contentsBefore.hasPiece(piece)) {
        total -= valueOfPlayerPower(before, player, piece, progress);
      }
    }
  }
  return total;
}

// ---------------------------------------------------------------------------
// Power

float Opinion::valueOfPlayerPower(const CityPowerState& state, PlayerID player, Piece piece,
                                  float progress) const {
  return valueOfRelativePower(state.playerRelativePower(player, piece), state.numEmptyLands(), progress);
}

float Opinion::valueOfRelativePower(float margin, unsigned char emptyLands, float progress) const {
  if (mFactorSlope == 0.0f) {
    // Chosen so that the factor below equals mFarFactor at mFarDistance empty lands, whatever the
    // shape is. Here the slope is -0.15, and five lands give 1 - 0.75 = 0.25.
    mFactorSlope = mFactorShape * mFarFactor + (mFarFactor - 1.0f) / mFarDistance;
  }
  if (mRampSlope == 0.0f) {
    mRampSlope = (mRampEnd - mRampStart) / mRampLength;
  }
  const float lands = static_cast<float>(emptyLands);
  // The loss per land falls in a straight line from 0.5 on an empty board to 0 once half the land
  // is covered, then stays there.
  const float expectedLoss = progress < mRampLength ? mRampSlope * progress + mRampStart : mRampEnd;
  const float expected = margin - lands * expectedLoss;

  float value;
  if (expected > mMarginUnit) {
    value = mMarginCap;
  } else if (expected < -mMarginUnit) {
    value = -mMarginCap;
  } else if (lands * mMarginUnit == 0.0f) {
    value = 0.0f; // no land left to turn a narrow margin either way
  } else {
    value = mMarginCap * expected / mMarginUnit;
  }

  float factor = (1.0f + lands * mFactorSlope) / (1.0f + lands * mFactorShape);
  // From seven empty lands on the line drops below 0 (1 - 1.05), which would turn a lead into a
  // loss.
  if (factor < 0.0f) {
    factor = 0.0f;
  }
  return value * factor;
}

// ---------------------------------------------------------------------------
// Placements

float Opinion::valueOfPlacement(Tile tile, LandID land, const CompressedTurnAnalyzer& turn,
                                bool exchange) const {
  float total = 0.0f;
  const Tavrel::MapConfiguration& map = turn.analyzer().configuration().getMapConfiguration();
  for (const CityID city : map.getLandNeighborCities(land)) {
    total += valueOfPlacementForCity(tile, city, turn, exchange);
  }
  return total;
}

float Opinion::valueOfPlacementForCity(Tile tile, CityID city, const CompressedTurnAnalyzer& turn,
                                       bool exchange) const {
  const CityContents contents = turn.getCityContents(city);
  const CityPowerState& state = turn.cityInfluenceState(city);
  Tavrel::CityInfluenceState without(state);
  Tavrel::CityInfluenceState with(state);
  // The turn's state may already count the tile, so it serves as one side of the comparison and
  // the other is derived from it. Adding the tile again would count it twice.
  if (state.hasNeigborTile(tile)) {
    without.subtractTile(tile);
  } else {
    with.addTile(tile);
  }
  const PlayerID owner = tile.player();
  if (exchange) {
    // The exchange tile takes the hex that the lifted tile leaves, so the city without the tile
    // still counts the owner's exchange tile.
    without.addTile(Tile(owner, TileType::tile_exchange));
  }

  float total = 0.0f;
  int bestGain = 0;
  for (ZTypes::ZSByte j = 0; j < Tavrel::NUMBER_OF_PIECE_TYPES; ++j) {
    const Piece piece(j);
    if (!contents.hasPiece(piece)) {
      continue;
    }
    const int after = with.playerStatus(owner, piece);
    const int before = without.playerStatus(owner, piece);
    bestGain = std::max(bestGain, after - before);
    const float score = 16.0f * scoreMargin(with.numEmptyLands(), with.numEmptyWater() > 0, before, after);
    // The tile is lifted anyway: only what it would gain counts.
    if (!exchange || score > 0.0f) {
      total += score;
    }
  }
  // With three or more empty lands a standing lead scores even when nothing improves: 4 before and
  // 4 after give 2 * 4 - 4 = 4, times 16 is 64. Halving it to 32 ranks such a placement below one
  // that really gains.
  if (bestGain == 0 && total > 0.0f) {
    total /= 2.0f;
  }
  return total;
}

// For up to two empty lands, a margin that was already large enough before scores 0, so no tile is
// spent on it. The threshold rises by 3 per empty land and by 2 while water is left.
float Opinion::scoreMargin(unsigned char emptyLands, bool waterLeft, int before, int after) const {
  switch (emptyLands) {
  case 0:
    if (before >= (waterLeft ? 7 : 5)) {
      return 0.0f;
    }
    // With no land left only the sign of the margin counts, not its size.
    return after > 0 ? 16.0f : (after == 0 ? 0.0f : -8.0f);
  case 1:
    if (before >= (waterLeft ? 10 : 8)) {
      return 0.0f;
    }
    if (after > 4) {
      return static_cast<float>(after + 4);
    }
    // A narrow lead is not enough with one land open: 1 scores -4, 2 scores 0 and 4 scores 8, just
    // below the 9 that a margin of 5 gets above.
    return after > 0 ? static_cast<float>(4 * after - 8) : -8.0f;
  case 2:
    if (before >= (waterLeft ? 13 : 11)) {
      return 0.0f;
    }
    if (after > 7) {
      return static_cast<float>(2 * after - 6);
    }
    if (after > 0) {
      return static_cast<float>(after);
    }
    return after > -4 ? -4.0f : -8.0f;
  default:
    // This is the new margin plus the gain: going from 1 to 3 scores 3 + 2 = 5. No threshold
    // applies while this much land is open.
    return static_cast<float>(2 * after - before);
  }
}

} // namespace TavrelAI
