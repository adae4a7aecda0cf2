/*
 * Keeps a running table of influence per piece kind and player for the tiles around one city.
 * Adding or subtracting a tile updates the table, the tile set and the type bits at once, but only
 * marks the best and second best values as stale. playerStatus recomputes those when it is next
 * asked. Call initialize first, since it sets up the table for the number of players.
 */
#include "model/CityInfluenceState.h"

#include "foundation/ZException.h"

namespace Tavrel {

namespace {

// Nothing for a type outside the twenty, which only the set holds.
CityInfluenceState::TileTypeMask typeBit(TileType type) {
  return type() >= 0 && type() < NUMBER_OF_TILE_TYPES ? CityInfluenceState::TileTypeMask(1) << type() : 0;
}

} // namespace

CityInfluenceState::CityInfluenceState() : mNumEmptyLands(0), mNumEmptyWater(0), mDirty(false) {
  mTileTypes.fill(0);
  mBest.fill(0);
  mSecond.fill(0);
}

CityInfluenceState::~CityInfluenceState() = default;

void CityInfluenceState::initialize(ZTypes::ZUByte players) {
  mInfluence.initialize(players);
  mNeighborTiles = NeighborTileSet();
  mTileTypes.fill(0);
  mNumEmptyLands = 0;
  mNumEmptyWater = 0;
  mBest.fill(0);
  mSecond.fill(0);
  mDirty = false;
}

void CityInfluenceState::applyInfluence(Tile tile, int sign) {
  const InfluenceType kind = tile.influenceType();
  if (kind == InfluenceType::nullType) {
    return;
  }
  const int amount = sign * tile.influence();
  for (ZTypes::ZSByte p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
    const Piece piece(p);
    // A universal tile counts towards all three kinds, any other only towards its own.
    if (kind == InfluenceType::universalType || kind == piece.type()) {
      ZTypes::ZUByte& entry = mInfluence[piece][tile.player()];
      entry = static_cast<ZTypes::ZUByte>(entry + amount);
    }
  }
}

void CityInfluenceState::addOccupiedHex(Tile tile) {
  // Refusals (a bad tile type, no owner, a seventh tile) come before any change.
  static_cast<void>(tile.influenceType());
  if (!tile.player().isLegal()) {
    Z_THROW(ZTypes::ZBadParameterException, "bad PlayerID");
  }
  mNeighborTiles.insert(tile);
  mTileTypes[static_cast<std::size_t>(tile.player()())] |= typeBit(tile.type());
  mDirty = true;
  applyInfluence(tile, 1);
}

void CityInfluenceState::addTile(Tile tile) {
  // Goes first, so a refused tile throws before an empty count changes.
  addOccupiedHex(tile);
  if (tile.type().isLand()) {
    --mNumEmptyLands;
  } else if (tile.type().isWater()) {
    --mNumEmptyWater;
  }
}

void CityInfluenceState::subtractTile(Tile tile) {
  // The erase doubles as the presence test, so influence is only taken away if the tile was there,
  // and the unsigned entries don't wrap.
  if (mNeighborTiles.erase(tile) == 0) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to subtract tile that is not next to the city");
  }
  if (tile.player().isLegal()) {
    mTileTypes[static_cast<std::size_t>(tile.player()())] &= ~typeBit(tile.type());
  }
  mDirty = true;
  applyInfluence(tile, -1);
  if (tile.type().isLand()) {
    ++mNumEmptyLands;
  } else if (tile.type().isWater()) {
    ++mNumEmptyWater;
  }
}

void CityInfluenceState::recalculate() const {
  for (ZTypes::ZSByte p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
    calculateInfluenceOverPiece(Piece(p));
  }
  mDirty = false;
}

void CityInfluenceState::calculateInfluenceOverPiece(Piece piece) const {
  if (!piece.isLegal()) {
    Z_THROW(ZTypes::ZBadParameterException, "illegal piece");
  }
  const ScoreRow& row = mInfluence[piece];
  ZTypes::ZUByte best = 0;
  ZTypes::ZUByte second = 0;
  for (ZTypes::ZULong player = 0; player < row.size(); ++player) {
    const ZTypes::ZUByte value = row[player];
    // A value equal to best falls through to second, so a tie leaves both the same: 3, 5, 5 gives
    // best 5 and second 5.
    if (value > best) {
      second = best;
      best = value;
    } else if (value > second) {
      second = value;
    }
  }
  mBest[piece()] = best;
  mSecond[piece()] = second;
}

int CityInfluenceState::playerStatus(PlayerID player, Piece piece) const {
  if (mDirty) {
    recalculate(); // a derived state's own recalculation, too
  }
  const int own = mInfluence[piece][player];
  const int best = mBest[piece()];
  // With influences 2, 5 and 3 the leader gets 5 - 3 = 2 and the others 2 - 5 = -3 and 3 - 5 = -2;
  // tied leaders get 0 because second equals best.
  return own == best ? own - mSecond[piece()] : own - best;
}

} // namespace Tavrel
