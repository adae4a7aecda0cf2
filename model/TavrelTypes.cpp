/*
 * Converts the small value types to and from host symbols, checks their ranges, and implements the
 * tile-set and score operations. The conversions rely on runs of consecutive symbols: a value is
 * the offset from the first symbol of its run. Values outside a run are refused with an exception,
 * apart from the explicit case of the empty tile type.
 */
#include "model/TavrelTypes.h"

namespace Tavrel {

namespace details {

void throwBadTileType() {
  Z_THROW(ZTypes::ZBadParameterException, "bad TileType");
}

} // namespace details

// ---------------------------------------------------------------------------

Piece::Piece(ZTypes::Symbol symbol) {
  // Both spellings of a kind give the same value, so getSymbol returns the plain form: riceType
  // becomes 2 and comes back as rice.
  switch (symbol.getZLong()) {
  case SymbolNumbers::buddha:
  case SymbolNumbers::buddhaType:
    mValue = 0;
    break;
  case SymbolNumbers::helmet:
  case SymbolNumbers::helmetType:
    mValue = 1;
    break;
  case SymbolNumbers::rice:
  case SymbolNumbers::riceType:
    mValue = 2;
    break;
  default:
    Z_THROW(ZTypes::ZBadParameterException, "Initializing Piece with a bad symbol");
  }
}

ZTypes::Symbol Piece::getSymbol() const {
  if (!isLegal()) {
    Z_THROW(ZTypes::ZBadParameterException, "detected bad symbol for Piece");
  }
  return stretchSymbol(Tavrel::buddha, mValue);
}

// ---------------------------------------------------------------------------

TileType::TileType(ZTypes::Symbol symbol) {
  const ZTypes::ZLong offset = stretchOffset(Tavrel::buddha2, NUMBER_OF_TILE_TYPES, symbol);
  if (offset >= 0) {
    // The offset is the enumerator itself: buddha2 gives 0 and tile_exchange gives 19.
    mValue = static_cast<ZTypes::ZSByte>(offset);
  } else if (symbol == Tavrel::nothing) {
    // Here nothing is the enumerator 21, which lies outside the run; the symbol needs the Tavrel::
    // prefix.
    mValue = nothing;
  } else {
    Z_THROW(ZTypes::ZBadParameterException, "Initializing TileType with a bad symbol");
  }
}

ZTypes::Symbol TileType::getSymbol() const {
  if (mValue >= 0 && mValue < NUMBER_OF_TILE_TYPES) {
    return stretchSymbol(Tavrel::buddha2, mValue);
  }
  if (mValue == nothing) {
    return Tavrel::nothing;
  }
  Z_THROW(ZTypes::ZBadParameterException, "bad TileType");
}

// ---------------------------------------------------------------------------

void PlayerID::rangeCheck() const {
  if (mValue > MAX_PLAYERS - 1) {
    Z_THROW(ZTypes::ZBadParameterException, "PlayerID too large");
  }
  // -1 passes as no player or the system player, though getSymbol refuses it.
  if (mValue < -1) {
    Z_THROW(ZTypes::ZBadParameterException, "PlayerID too small");
  }
}

ZTypes::Symbol PlayerID::getSymbol() const {
  if (!isLegal()) {
    Z_THROW(ZTypes::ZBadParameterException, "bad player ID");
  }
  return stretchSymbol(Tavrel::player0, mValue);
}

// ---------------------------------------------------------------------------

ZTypes::Symbol HexIDType::getSymbol() const {
  // The value is unsigned, so an upper bound is enough.
  if (mValue > water) {
    Z_THROW(ZTypes::ZBadParameterException, "bad hex ID Type");
  }
  return stretchSymbol(Tavrel::cityID, mValue);
}

// ---------------------------------------------------------------------------

void TileTypeSet::addTileType(TileType type) {
  insert(type);
}

void TileTypeSet::clear() {
  // Goes over all twenty slots, not just those in use, so no old tile types stay behind in the
  // bytes when a turn is copied as a block.
  for (ZTypes::ZULong i = 0; i < mContainer.max_size(); ++i) {
    mContainer[i] = NULL_TILE_TYPE;
  }
  mContainer.resize(0);
}

bool equalTileFlags(const TileFlags& a, const TileFlags& b) {
  for (int i = 0; i < NUMBER_OF_TILE_TYPES; ++i) {
    if (a[i] != b[i]) {
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------

ScoreMatrix::ScoreMatrix() {}

void ScoreMatrix::initialize(ZTypes::ZUByte players) {
  if (players > MAX_PLAYERS) {
    Z_THROW(ZTypes::ZException, "too many players");
  }
  for (ScoreRow& row : *this) {
    row.resize(players);
    for (ZTypes::ZUByte player = 0; player < players; ++player) {
      row[player] = 0;
    }
  }
}

PlayerID ScoreMatrix::topPlayer(Piece piece) const {
  const ScoreRow& row = (*this)[piece];
  ZTypes::ZUByte best = 0;
  PlayerID result;
  for (ZTypes::ZUByte player = 0; player < row.size(); ++player) {
    const ZTypes::ZUByte count = row[player];
    // A tie drops the leader until a higher count appears: counts 2, 2, 3 give player 2, while 2,
    // 3, 3 give nobody. With best starting at 0, an all-zero row is a tie as well.
    if (count > best) {
      result = PlayerID(player);
      best = count;
    } else if (count == best) {
      result = PlayerID();
    }
  }
  return result;
}

} // namespace Tavrel
