/*
 * Builds up one candidate turn, tests it for consistency and writes it out as events. The add
 * methods share mStage: each checks the stage and its arguments before it writes anything, so a
 * throw leaves the record as it was, and then moves the stage on. Parts can be left out but not
 * added out of order. Ending ship placement lifts the stage above every limit the add methods
 * test, which closes the turn until reset. toAITurn goes by the stored tiles and hexes, not by the
 * stage.
 */
#include "ai/CompressedTurn.h"

#include "foundation/ZDebug.h"
#include "foundation/ZException.h"

namespace TavrelAI {

using Tavrel::CityID;
using Tavrel::LandID;
using Tavrel::Piece;
using Tavrel::TileType;
using Tavrel::WaterID;

namespace {

// A value that names a tile (0 to 20), as opposed to nothing or illegal.
bool isTileType(TileType type) {
  return type() >= 0 && type() <= 20;
}

// Never throws, unlike the table lookups, so the self-check can use it on
// any value.
bool isShip(TileType type) {
  return type() >= TileType::ship1A && type() <= TileType::ship2;
}

bool reportFailure() {
  ZDebug::reportsSuppressed();
  return false;
}

} // namespace

CompressedTurn::CompressedTurn() {
  // The qualified call names this class's own reset; an override in a derived class could not run
  // yet, as that part of the object is not built.
  CompressedTurn::reset();
}

CompressedTurn::~CompressedTurn() = default;

void CompressedTurn::reset() {
  // These are the empty values internallyConsistent expects for parts that were not added: null
  // tile types, illegal pieces and negative locations.
  mStage = EMPTY_STAGE;
  mPieceExchange = false;
  mPExPiece1 = Tavrel::ILLEGAL_PIECE;
  mPExPiece2 = Tavrel::ILLEGAL_PIECE;
  mPExCity1 = CityID();
  mPExCity2 = CityID();
  mSlowTileType = Tavrel::NULL_TILE_TYPE;
  mSlowTileLocation = LandID();
  mTileExchangeDestination = LandID();
  mRoninLocation = LandID();
  mShipTileTypes.fill(Tavrel::NULL_TILE_TYPE);
  mShipTileLocations.fill(WaterID());
}

void CompressedTurn::addPieceExchange(Piece piece1, CityID city1, Piece piece2, CityID city2) {
  // The exchange has to be the first part, so a second one is refused here too.
  if (mStage != EMPTY_STAGE) {
    Z_THROW(ZTypes::ZException, "adding piece exchange at wrong stage");
  }
  if (!piece1.isLegal() || !piece2.isLegal()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to exchange illegal piece");
  }
  if (city1() < 0 || city2() < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to exchange involving illegal city");
  }
  if (piece1 == piece2) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to exchange same piece");
  }
  if (city1 == city2) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to exchange within same city");
  }
  mStage = PIECE_EXCHANGE_STAGE;
  mPieceExchange = true;
  mPExPiece1 = piece1;
  mPExPiece2 = piece2;
  mPExCity1 = city1;
  mPExCity2 = city2;
}

void CompressedTurn::addLandTilePlacement(TileType tile, LandID land) {
  // An empty turn passes as well, since the piece exchange is optional. A second slow tile fails,
  // because the first has already set SLOW_TILE_STAGE.
  if (mStage > PIECE_EXCHANGE_STAGE) {
    Z_THROW(ZTypes::ZException, "adding land tile at wrong stage");
  }
  if (!tile.isLand()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to place non-land tile on land");
  }
  // The ronin has its own location field and stage, so that a turn can hold it next to a slow
  // tile.
  if (tile == TileType(TileType::ronin)) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to place ronin via simple addLandTilePlacement");
  }
  if (tile.isTileExchange()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to place tile exchange via simple addLandTilePlacement");
  }
  if (land() < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to place land tile on illegal land hex");
  }
  mStage = SLOW_TILE_STAGE;
  mSlowTileType = tile;
  mSlowTileLocation = land;
}

void CompressedTurn::addTileExchange(LandID from, LandID to) {
  if (mStage > PIECE_EXCHANGE_STAGE) {
    Z_THROW(ZTypes::ZException, "adding tile exchange at wrong stage");
  }
  if (from() < 0 || to() < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to exchange tile involving illegal land hex");
  }
  if (from == to) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to exchange tile with itself");
  }
  mStage = SLOW_TILE_STAGE;
  mSlowTileType = TileType(TileType::tile_exchange);
  // For a tile exchange the slow tile location is the source hex. The type of the moved tile is
  // not stored; toAITurn reads it from the board.
  mSlowTileLocation = from;
  mTileExchangeDestination = to;
}

void CompressedTurn::addRoninTilePlacement(LandID land) {
  // Refuses a second ronin and a ronin after any ship, but lets the earlier parts be missing.
  if (mStage > SLOW_TILE_STAGE) {
    Z_THROW(ZTypes::ZException, "adding ronin at wrong stage");
  }
  if (land() < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to place ronin on illegal land hex");
  }
  mStage = RONIN_STAGE;
  mRoninLocation = land;
}

void CompressedTurn::addShipTilePlacement(TileType ship, WaterID water) {
  const ZTypes::ZUByte stage = mStage;
  // Also catches a turn whose ship placement has ended, as its stage is at least 10.
  if (stage >= LAST_SHIP_STAGE) {
    Z_THROW(ZTypes::ZException, "adding ship at wrong stage (too many ships?)");
  }
  if (!ship.isWater()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to place non-ship on water hex");
  }
  if (water() < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to place ship on illegal water hex");
  }
  // Slots 0 to 2 for the stages 4 to 6.
  const std::size_t slot = stage < FIRST_SHIP_STAGE ? 0 : static_cast<std::size_t>(stage - RONIN_STAGE);
  // At stage 2 the first ship takes slot 0 and the stage becomes 4; the next one takes slot 4 - 3
  // = 1 and the stage becomes 5.
  mStage = static_cast<ZTypes::ZUByte>(FIRST_SHIP_STAGE + slot);
  mShipTileTypes[slot] = ship;
  mShipTileLocations[slot] = water;
}

CompressedTurn& CompressedTurn::endShipPlacement() {
  // A repeated call changes nothing. Without the test, stage 12 would become 22, and lowStage
  // would give 12, which is no valid stage.
  if (mStage < SHIP_PLACEMENT_ENDED) {
    mStage = static_cast<ZTypes::ZUByte>(mStage + SHIP_PLACEMENT_ENDED);
  }
  return *this;
}

void CompressedTurn::finish() {
  CompressedTurn::endShipPlacement();
}

ZTypes::ZUByte CompressedTurn::shipLevelCompleted() const {
  const ZTypes::ZUByte low = lowStage();
  // The number of ships added, whether or not placement has ended: stages 4 and 14 both give 1,
  // stage 6 gives 3.
  return low >= FIRST_SHIP_STAGE ? static_cast<ZTypes::ZUByte>(low - (FIRST_SHIP_STAGE - 1)) : 0;
}

TileType CompressedTurn::shipID(ZTypes::ZUByte slot) const {
  if (slot < 1 || slot > MAX_SHIPS) {
    return TileType(TileType::illegalTile);
  }
  return mShipTileTypes[slot - 1];
}

bool CompressedTurn::isWaterOccupied(WaterID water) const {
  for (const WaterID location : mShipTileLocations) {
    // Empty slots hold a negative location, so an illegal hex never counts as occupied. Only this
    // turn's ships are searched, not those on the board.
    if (location() >= 0 && location == water) {
      return true;
    }
  }
  return false;
}

bool CompressedTurn::internallyConsistent() const {
  const ZTypes::ZUByte low = lowStage();
  if (low > LAST_SHIP_STAGE) {
    return reportFailure();
  }
  for (int n = MAX_SHIPS; n >= 1; --n) {
    const TileType type = mShipTileTypes[static_cast<std::size_t>(n - 1)];
    const WaterID water = mShipTileLocations[static_cast<std::size_t>(n - 1)];
    // The n-th ship needs stage n + 3. At stage 5, slots 0 and 1 must hold ships on legal hexes
    // and slot 2 must be empty.
    if (low >= n + RONIN_STAGE) {
      if (!isShip(type) || water() < 0) {
        return reportFailure();
      }
    } else if (!type.isNull() || water() >= 0) {
      return reportFailure();
    }
  }
  // Tested in one direction only: ships may follow without a ronin, so a later stage does not
  // imply one.
  if (mRoninLocation() >= 0 && low < RONIN_STAGE) {
    return reportFailure();
  }
  if (mSlowTileType.isNull()) {
    if (mSlowTileLocation() >= 0 || mTileExchangeDestination() >= 0) {
      return reportFailure();
    }
  } else if (mSlowTileType.isTileExchange()) {
    if (mSlowTileLocation() < 0 || mTileExchangeDestination() < 0 || low < SLOW_TILE_STAGE) {
      // Only a tile exchange has a destination; any other slow tile must leave it negative.
      return reportFailure();
    }
  } else if (mSlowTileLocation() < 0 || mTileExchangeDestination() >= 0 || low < SLOW_TILE_STAGE) {
    return reportFailure();
  }
  if (mPieceExchange) {
    if (!mPExPiece1.isLegal() || !mPExPiece2.isLegal() || mPExCity1() < 0 || mPExCity2() < 0 ||
        low == EMPTY_STAGE) {
      return reportFailure();
    }
  } else if (mPExPiece1.isLegal() || mPExPiece2.isLegal() || mPExCity1() >= 0 || mPExCity2() >= 0) {
    return reportFailure();
  }
  return true;
}

void CompressedTurn::toAITurn(Tavrel::AITurn& turn, const Tavrel::BasicGameState& state) const {
  turn.clear();
  if (mPieceExchange) {
    turn.addPieceExchange(mPExPiece1, mPExCity1, mPExPiece2, mPExCity2);
  }
  // The index is decreased right after the test, so the body sees slots 2, 1 and 0 and the
  // unsigned counter is never used after wrapping. Empty slots are skipped.
  for (std::size_t slot = MAX_SHIPS; slot-- > 0;) {
    if (isTileType(mShipTileTypes[slot])) {
      turn.addShipTilePlacement(mShipTileTypes[slot], mShipTileLocations[slot]);
    }
  }
  if (mSlowTileType.isTileExchange()) {
    // The board must still be as it was before this turn, with the tile to be moved on its source
    // hex.
    const TileType moved = state.getPlacedTile(mSlowTileLocation).type();
    turn.addTileExchange(moved, mSlowTileLocation, mTileExchangeDestination);
  } else if (isTileType(mSlowTileType)) {
    turn.addLandTilePlacement(mSlowTileType, mSlowTileLocation);
  }
  if (mRoninLocation() >= 0) {
    turn.addRoninTilePlacement(mRoninLocation);
  }
}

} // namespace TavrelAI
