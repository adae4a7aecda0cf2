#pragma once
// The game's small value types: tile types and their fixed table, influence
// kinds, pieces, players, placed tiles, the identifiers of hexes, cities, land
// and water hexes, and the containers built from them (tile-type sets, hands,
// score matrices, tile flags).

#include <boost/array.hpp>
#include <functional>

#include "foundation/ZTypes.h"
#include "model/TavrelSymbols.h"

namespace Tavrel {

// ---------------------------------------------------------------------------
// Sizes

inline constexpr int NUMBER_OF_TILE_TYPES = 20; // one tile of each in every deck
inline constexpr int NUMBER_OF_PIECE_TYPES = 3; // buddha, helmet, rice
inline constexpr int MAX_PLAYERS = 4;

// Map limits; the board state's tables are sized to them.
inline constexpr int MAX_CITIES = 39;
inline constexpr int MAX_LAND_HEXES = 100;
inline constexpr int MAX_WATER_HEXES = 108;
inline constexpr int MAX_HEXES = 247;
inline constexpr int MAX_HEX_NEIGHBORS = 6;
inline constexpr int MAX_CITY_LAND_NEIGHBORS = 6;
inline constexpr int MAX_CITY_WATER_NEIGHBORS = 4;
inline constexpr int MAX_NEIGHBOR_CITIES = 2; // of a land or water hex

// ---------------------------------------------------------------------------
// Influence

// Strength of a tile's influence, 0 to 4.
typedef ZTypes::ZUByte InfluenceLevel;

// The first three values are the piece kinds, in piece order.
enum class InfluenceType : ZTypes::ZSByte {
  illegalType = -1,
  buddhaType = 0,
  helmetType = 1,
  riceType = 2,
  universalType = 3, // counts for every piece kind
  nullType = 4       // no influence
};
inline constexpr InfluenceType ILLEGAL_INFLUENCE_TYPE = InfluenceType::illegalType;

// ---------------------------------------------------------------------------
// Pieces

// 0 buddha, 1 helmet, 2 rice; also the index of every per-kind array.
class Piece : public ZTypes::ID<ZTypes::ZSByte> {
public:
  constexpr Piece() = default; // ILLEGAL_PIECE
  constexpr Piece(ZTypes::ZSByte value) : ID(value) {}
  constexpr Piece(InfluenceType type) : ID(static_cast<ZTypes::ZSByte>(type)) {}
  constexpr explicit Piece(const ID<ZTypes::ZSByte>& id) : ID(id) {}
  // buddha/buddhaType, helmet/helmetType, rice/riceType.
  explicit Piece(ZTypes::Symbol symbol);

  constexpr ZTypes::ZSByte operator()() const { return mValue; }
  constexpr InfluenceType type() const { return static_cast<InfluenceType>(mValue); }
  constexpr bool isLegal() const { return mValue >= 0 && mValue < NUMBER_OF_PIECE_TYPES; }

  ZTypes::Symbol getSymbol() const;
};
inline constexpr Piece ILLEGAL_PIECE(InfluenceType::illegalType);

// ---------------------------------------------------------------------------
// Tile types

class TileType;

namespace details {

struct TileTypeProperties {
  ZTypes::ZLong category; // 0 where category() refuses the value
  InfluenceType influenceType;
  InfluenceLevel influence;
  bool fast;
  bool known; // has a symbol and an influence: 0 to 19 and 21
};

// Indexed by tile type + 1, from -1 (illegalTile) to 21 (nothing).
inline constexpr int TILE_TYPE_TABLE_SIZE = 23;
inline constexpr TileTypeProperties TILE_TYPE_TABLE[TILE_TYPE_TABLE_SIZE] = {
    {SymbolNumbers::illegalTile, InfluenceType::illegalType, 0, false, false}, // -1 illegalTile
    {SymbolNumbers::buddha, InfluenceType::buddhaType, 2, false, true},        // 0 buddha2
    {SymbolNumbers::buddha, InfluenceType::buddhaType, 3, false, true},        // 1 buddha3
    {SymbolNumbers::buddha, InfluenceType::buddhaType, 4, false, true},        // 2 buddha4
    {SymbolNumbers::helmet, InfluenceType::helmetType, 2, false, true},        // 3 helmet2
    {SymbolNumbers::helmet, InfluenceType::helmetType, 3, false, true},        // 4 helmet3
    {SymbolNumbers::helmet, InfluenceType::helmetType, 4, false, true},        // 5 helmet4
    {SymbolNumbers::rice, InfluenceType::riceType, 2, false, true},            // 6 rice2
    {SymbolNumbers::rice, InfluenceType::riceType, 3, false, true},            // 7 rice3
    {SymbolNumbers::rice, InfluenceType::riceType, 4, false, true},            // 8 rice4
    {SymbolNumbers::ronin, InfluenceType::universalType, 1, true, true},       // 9 ronin
    {SymbolNumbers::tavrel, InfluenceType::universalType, 1, false, true},     // 10 tavrel1A
    {SymbolNumbers::tavrel, InfluenceType::universalType, 1, false, true},     // 11 tavrel1B
    {SymbolNumbers::tavrel, InfluenceType::universalType, 2, false, true},     // 12 tavrel2A
    {SymbolNumbers::tavrel, InfluenceType::universalType, 2, false, true},     // 13 tavrel2B
    {SymbolNumbers::tavrel, InfluenceType::universalType, 3, false, true},     // 14 tavrel3
    {SymbolNumbers::ship, InfluenceType::universalType, 1, true, true},        // 15 ship1A
    {SymbolNumbers::ship, InfluenceType::universalType, 1, true, true},        // 16 ship1B
    {SymbolNumbers::ship, InfluenceType::universalType, 2, true, true},        // 17 ship2
    {SymbolNumbers::piece_exchange, InfluenceType::nullType, 0, true, true},   // 18 piece_exchange
    {SymbolNumbers::tile_exchange, InfluenceType::nullType, 0, false, true},   // 19 tile_exchange
    {0, InfluenceType::illegalType, 0, false, false},                          // 20 is no tile type
    {SymbolNumbers::nothing, InfluenceType::nullType, 0, false, true},         // 21 nothing
};

[[noreturn]] void throwBadTileType();

} // namespace details

class TileType : public ZTypes::ID<ZTypes::ZSByte> {
public:
  // The enumerators are named after their symbols; 20 is not a tile type.
  enum TileTypeEnum : ZTypes::ZSByte {
    illegalTile = -1,
    buddha2 = 0,
    buddha3,
    buddha4,
    helmet2,
    helmet3,
    helmet4,
    rice2,
    rice3,
    rice4,
    ronin,
    tavrel1A,
    tavrel1B,
    tavrel2A,
    tavrel2B,
    tavrel3,
    ship1A,
    ship1B,
    ship2,
    piece_exchange,
    tile_exchange,
    nothing = 21
  };

  constexpr TileType() : ID(nothing) {}
  constexpr TileType(TileTypeEnum value) : ID(value) {}
  constexpr TileType(ZTypes::ZSByte value) : ID(value) {}
  constexpr explicit TileType(const ID<ZTypes::ZSByte>& id) : ID(id) {}
  // buddha2 ... tile_exchange and nothing; any other symbol is refused.
  explicit TileType(ZTypes::Symbol symbol);

  constexpr ZTypes::ZSByte operator()() const { return mValue; }

  ZTypes::Symbol getSymbol() const;
  // A piece kind, tavrel, ship, or the tile type's own word; illegalTile for -1.
  ZTypes::Symbol category() const { return ZTypes::Symbol(properties(true).category); }
  InfluenceType influenceType() const { return properties(false).influenceType; }
  InfluenceLevel influence() const { return properties(false).influence; }
  InfluenceLevel influenceOverPiece(Piece piece) const {
    const TileTypeProperties& row = properties(false);
    return (row.influenceType == piece.type() || row.influenceType == InfluenceType::universalType)
               ? row.influence
               : 0;
  }

  constexpr bool isFast() const { return mValue == ronin || (mValue >= ship1A && mValue <= piece_exchange); }
  // Placed on land hexes: the figures, tavrel tiles, the ronin and the tile exchange.
  bool isLand() const {
    const ZTypes::ZLong c = category().getZLong();
    return isBasicLandCategory(c) || c == SymbolNumbers::ronin || c == SymbolNumbers::tile_exchange;
  }
  // Land tiles that carry influence.
  bool isBasicLand() const { return isBasicLandCategory(category().getZLong()); }
  bool isWater() const { return category().getZLong() == SymbolNumbers::ship; }
  constexpr bool isTileExchange() const { return mValue == tile_exchange; }

  constexpr bool isLegal() const { return mValue != illegalTile; }
  constexpr bool isNull() const { return mValue == nothing; }
  constexpr bool exists() const { return isLegal() && !isNull(); }

private:
  typedef details::TileTypeProperties TileTypeProperties;

  static constexpr bool isBasicLandCategory(ZTypes::ZLong c) {
    return c == SymbolNumbers::buddha || c == SymbolNumbers::helmet || c == SymbolNumbers::rice ||
           c == SymbolNumbers::tavrel;
  }

  // The table row of this value; refuses values the operation does not know.
  const TileTypeProperties& properties(bool acceptIllegal) const {
    if (mValue < -1 || mValue + 1 >= details::TILE_TYPE_TABLE_SIZE) {
      details::throwBadTileType();
    }
    const TileTypeProperties& row = details::TILE_TYPE_TABLE[mValue + 1];
    if (!row.known && !(acceptIllegal && mValue == illegalTile)) {
      details::throwBadTileType();
    }
    return row;
  }
};
inline constexpr TileType NULL_TILE_TYPE(TileType::nothing);

// ---------------------------------------------------------------------------
// Players

// 0 to 3 the players in seat order; -1 no player, and the system player.
class PlayerID : public ZTypes::ID<ZTypes::ZSByte> {
public:
  constexpr PlayerID() = default;
  // A number from outside or from arithmetic: narrowed, then range checked.
  PlayerID(int value) : ID(ZTypes::rangeCast<ZTypes::ZSByte>(value)) { rangeCheck(); }
  PlayerID(long value) : ID(ZTypes::rangeCast<ZTypes::ZSByte>(value)) { rangeCheck(); }
  // A loop index over a player table: taken as it is.
  constexpr PlayerID(ZTypes::ZUByte index) : ID(static_cast<ZTypes::ZSByte>(index)) {}
  constexpr PlayerID(ZTypes::ZSByte value) : ID(value) {}
  constexpr explicit PlayerID(const ID<ZTypes::ZSByte>& id) : ID(id) {}

  constexpr ZTypes::ZSByte operator()() const { return mValue; }
  constexpr bool isLegal() const { return mValue >= 0 && mValue < MAX_PLAYERS; }

  // Throws "PlayerID too large" above 3 and "PlayerID too small" below -1.
  void rangeCheck() const;
  // player0 to player3.
  ZTypes::Symbol getSymbol() const;
};
inline constexpr PlayerID SYSTEM_PLAYER(static_cast<ZTypes::ZSByte>(-1));

// ---------------------------------------------------------------------------
// Placed tiles

// A tile on the board: its owner and its tile type.
class Tile {
public:
  constexpr Tile() = default; // NULL_TILE, the content of an empty hex
  constexpr Tile(PlayerID player, TileType type) : mPlayer(player), mType(type) {}

  constexpr PlayerID player() const { return mPlayer; }
  constexpr TileType type() const { return mType; }
  ZTypes::Symbol category() const { return mType.category(); }
  InfluenceType influenceType() const { return mType.influenceType(); }
  InfluenceLevel influence() const { return mType.influence(); }
  // Owned by a player and of a real tile type.
  constexpr bool exists() const { return mPlayer() >= 0 && mType.exists(); }

  // Ordered by owner, then tile type.
  friend constexpr bool operator==(const Tile& a, const Tile& b) {
    return a.mPlayer == b.mPlayer && a.mType == b.mType;
  }
  friend constexpr bool operator!=(const Tile& a, const Tile& b) { return !(a == b); }
  friend constexpr bool operator<(const Tile& a, const Tile& b) {
    return a.mPlayer < b.mPlayer || (a.mPlayer == b.mPlayer && a.mType < b.mType);
  }
  friend constexpr bool operator>(const Tile& a, const Tile& b) { return b < a; }
  friend constexpr bool operator<=(const Tile& a, const Tile& b) { return !(b < a); }
  friend constexpr bool operator>=(const Tile& a, const Tile& b) { return !(a < b); }

private:
  PlayerID mPlayer;
  TileType mType;
};
inline constexpr Tile NULL_TILE;

// ---------------------------------------------------------------------------
// Map identifiers: numbered from 0 in map order, -1 none.

class HexID : public ZTypes::ID<ZTypes::ZShort> {
public:
  constexpr HexID() = default;
  constexpr HexID(int value) : ID(static_cast<ZTypes::ZShort>(value)) {} // keeps the low 16 bits
  constexpr explicit HexID(const ID<ZTypes::ZShort>& id) : ID(id) {}
  constexpr ZTypes::ZShort operator()() const { return mValue; }
  constexpr bool isLegal() const { return mValue >= 0; }
};

class CityID : public ZTypes::ID<ZTypes::ZSByte> {
public:
  constexpr CityID() = default;
  constexpr CityID(int value) : ID(static_cast<ZTypes::ZSByte>(value)) {}
  constexpr explicit CityID(const ID<ZTypes::ZSByte>& id) : ID(id) {}
  constexpr ZTypes::ZSByte operator()() const { return mValue; }
  constexpr bool isLegal() const { return mValue >= 0; }
};

class LandID : public ZTypes::ID<ZTypes::ZSByte> {
public:
  constexpr LandID() = default;
  constexpr LandID(int value) : ID(static_cast<ZTypes::ZSByte>(value)) {}
  constexpr explicit LandID(const ID<ZTypes::ZSByte>& id) : ID(id) {}
  constexpr ZTypes::ZSByte operator()() const { return mValue; }
  constexpr bool isLegal() const { return mValue >= 0; }
};

class WaterID : public ZTypes::ID<ZTypes::ZSByte> {
public:
  constexpr WaterID() = default;
  constexpr WaterID(int value) : ID(static_cast<ZTypes::ZSByte>(value)) {}
  constexpr explicit WaterID(const ID<ZTypes::ZSByte>& id) : ID(id) {}
  constexpr ZTypes::ZSByte operator()() const { return mValue; }
  constexpr bool isLegal() const { return mValue >= 0; }
};

// Which per-kind identifier a hex record carries.
class HexIDType : public ZTypes::ID<ZTypes::ZUByte> {
public:
  enum HexIDTypeEnum : ZTypes::ZUByte { city = 0, land = 1, water = 2 };

  constexpr HexIDType() = default;
  constexpr HexIDType(HexIDTypeEnum value) : ID(value) {}
  constexpr explicit HexIDType(ZTypes::ZUByte value) : ID(value) {}
  constexpr ZTypes::ZUByte operator()() const { return mValue; }

  // The host key of the identifier: cityID, landID or waterID.
  ZTypes::Symbol getSymbol() const;
};

// ---------------------------------------------------------------------------
// Tile-type sets and hands

// Sorted unique tile types, room for all twenty. A plain value without
// virtual operations, so that the record of turns that holds one per turn is
// copied as a block of bytes.
class TileTypeSet : public ZTypes::ZSet<TileType, NUMBER_OF_TILE_TYPES, std::less<TileType>> {
public:
  // A type already held stays a single entry; a new type in a full set is
  // refused and the set stays unchanged. A hand adds the same way.
  void addTileType(TileType type);
  bool hasTileType(TileType type) const { return find(type) != end(); }
  // Empty, every slot back to nothing.
  void clear();
};

// Hand capacity: the number of tiles the draws fill a hand up to.
typedef ZTypes::LimitedRangeInt<ZTypes::ZUByte, 20, 0> HandCapacity;
inline constexpr ZTypes::ZUByte STANDARD_HAND_CAPACITY = 5;

// A player's hand. The capacity is no bound: a hand holds up to twenty tile
// types whatever its capacity. Hands compare by their tiles only.
class Hand : public TileTypeSet {
public:
  Hand() : mHandCapacity(STANDARD_HAND_CAPACITY) {}

  HandCapacity getHandCapacity() const { return mHandCapacity; }
  void setHandCapacity(HandCapacity capacity) { mHandCapacity = capacity; }

private:
  HandCapacity mHandCapacity;
};

// One flag per tile type 0 to 19: a deck, or the tiles played.
typedef boost::array<bool, NUMBER_OF_TILE_TYPES> TileFlags;
bool equalTileFlags(const TileFlags& a, const TileFlags& b);

// ---------------------------------------------------------------------------
// Score matrices

// Per piece kind, one count per player; the rows' logical size is the number
// of players.
typedef ZTypes::IDIndexedContainer<PlayerID, ZTypes::ZArray<ZTypes::ZUByte, MAX_PLAYERS>> ScoreRow;

class ScoreMatrix : public ZTypes::IDIndexedContainer<Piece, boost::array<ScoreRow, NUMBER_OF_PIECE_TYPES>> {
public:
  ScoreMatrix();

  // Sizes every row to players and zeroes those counts; more than four
  // players throws "too many players" and changes nothing.
  void initialize(ZTypes::ZUByte players);
  // The player whose count is strictly the highest in the piece's row, or -1
  // when the top count is shared or nobody has counted anything.
  PlayerID topPlayer(Piece piece) const;
};

} // namespace Tavrel
