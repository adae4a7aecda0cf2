#pragma once
// One candidate turn as a small fixed record: at most one piece exchange, one
// slow tile (a land tile or the tile exchange), the ronin and up to three
// ships, added in that order. The stage tells how far the turn has got; ten
// is added to it once ship placement has ended.

#include <boost/array.hpp>

#include "foundation/ZTypes.h"
#include "model/BasicGameState.h"
#include "model/GameEvents.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {

class CompressedTurn {
public:
  enum Stage : ZTypes::ZUByte {
    EMPTY_STAGE = 0,
    PIECE_EXCHANGE_STAGE = 1,
    SLOW_TILE_STAGE = 2,
    RONIN_STAGE = 3,
    FIRST_SHIP_STAGE = 4,
    LAST_SHIP_STAGE = 6,
    SHIP_PLACEMENT_ENDED = 10
  };
  static constexpr ZTypes::ZUByte MAX_SHIPS = 3;

  CompressedTurn();
  CompressedTurn(const CompressedTurn&) = default;
  CompressedTurn& operator=(const CompressedTurn&) = default;
  virtual ~CompressedTurn();

  // Back to the empty turn.
  virtual void reset();
  // piece1 leaves city1 for city2, piece2 leaves city2 for city1.
  virtual void addPieceExchange(Tavrel::Piece piece1, Tavrel::CityID city1, Tavrel::Piece piece2,
                                Tavrel::CityID city2);
  virtual void addLandTilePlacement(Tavrel::TileType tile, Tavrel::LandID land);
  // The player's tile on from moves to to; the tile exchange takes its place.
  virtual void addTileExchange(Tavrel::LandID from, Tavrel::LandID to);
  virtual void addRoninTilePlacement(Tavrel::LandID land);
  virtual void addShipTilePlacement(Tavrel::TileType ship, Tavrel::WaterID water);
  virtual CompressedTurn& endShipPlacement();
  virtual void finish();

  ZTypes::ZUByte stage() const { return mStage; }
  // The stage without the ship-placement-ended mark.
  ZTypes::ZUByte lowStage() const {
    return mStage >= SHIP_PLACEMENT_ENDED ? static_cast<ZTypes::ZUByte>(mStage - SHIP_PLACEMENT_ENDED)
                                          : mStage;
  }
  bool isSkippedTurn() const { return lowStage() == EMPTY_STAGE; }
  bool isShipPlacementEnded() const { return mStage >= SHIP_PLACEMENT_ENDED; }
  ZTypes::ZUByte shipLevelCompleted() const;
  // The ship in slot 1, 2 or 3 (nothing when the slot is empty); -1 for any
  // other slot number.
  Tavrel::TileType shipID(ZTypes::ZUByte slot) const;
  bool isWaterOccupied(Tavrel::WaterID water) const;

  bool pieceExchange() const { return mPieceExchange; }
  Tavrel::Piece pExPiece1() const { return mPExPiece1; }
  Tavrel::Piece pExPiece2() const { return mPExPiece2; }
  Tavrel::CityID pExCity1() const { return mPExCity1; }
  Tavrel::CityID pExCity2() const { return mPExCity2; }
  Tavrel::TileType slowTileType() const { return mSlowTileType; }
  Tavrel::LandID slowTileLocation() const { return mSlowTileLocation; }
  Tavrel::LandID tileExchangeDestination() const { return mTileExchangeDestination; }
  Tavrel::LandID roninLocation() const { return mRoninLocation; }
  Tavrel::TileType ship1TileType() const { return mShipTileTypes[0]; }
  Tavrel::WaterID ship1TileLocation() const { return mShipTileLocations[0]; }
  Tavrel::TileType ship2TileType() const { return mShipTileTypes[1]; }
  Tavrel::WaterID ship2TileLocation() const { return mShipTileLocations[1]; }
  Tavrel::TileType ship3TileType() const { return mShipTileTypes[2]; }
  Tavrel::WaterID ship3TileLocation() const { return mShipTileLocations[2]; }

  bool internallyConsistent() const;
  // The turn as events in the order the referee applies them: the piece
  // exchange, the ships from the last added to the first, the slow tile, the
  // ronin. The state is the board the turn is played on; it is read for the
  // tile a tile exchange moves.
  void toAITurn(Tavrel::AITurn& turn, const Tavrel::BasicGameState& state) const;

private:
  ZTypes::ZUByte mStage;
  bool mPieceExchange;
  Tavrel::Piece mPExPiece1;
  Tavrel::Piece mPExPiece2;
  Tavrel::CityID mPExCity1;
  Tavrel::CityID mPExCity2;
  Tavrel::TileType mSlowTileType;
  Tavrel::LandID mSlowTileLocation;
  Tavrel::LandID mTileExchangeDestination;
  Tavrel::LandID mRoninLocation;
  // Slot n - 1 holds the n-th ship added.
  boost::array<Tavrel::TileType, MAX_SHIPS> mShipTileTypes;
  boost::array<Tavrel::WaterID, MAX_SHIPS> mShipTileLocations;
};

} // namespace TavrelAI
