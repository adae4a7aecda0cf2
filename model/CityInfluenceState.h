#pragma once
// How much influence each player exerts over each piece kind of one city
// through the tiles around it, and who leads per kind by how much. The board
// state fills one from the board; the computer opponents keep one per city and
// add and take away tiles on copies to value their moves.

#include <boost/array.hpp>
#include <cstdint>
#include <functional>

#include "foundation/ZTypes.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

class BasicGameState;

// A city has at most six neighbouring hexes.
typedef ZTypes::ZSet<Tile, MAX_HEX_NEIGHBORS, std::less<Tile>> NeighborTileSet;

class CityInfluenceState {
public:
  // One bit per tile type.
  typedef std::uint32_t TileTypeMask;

  CityInfluenceState();
  virtual ~CityInfluenceState();

  // A tile newly placed on an empty neighbouring hex: its influence, and one
  // empty land or water hex fewer.
  virtual void addTile(Tile tile);
  // Best and second best influence of every piece kind.
  virtual void recalculate() const;

  // Zero influence for that many players, no tiles, no empty hexes.
  void initialize(ZTypes::ZUByte players);
  // A hex that was already occupied when the state is built: the tile and its
  // influence, the empty counts stay.
  void addOccupiedHex(Tile tile);
  // Takes a neighbouring tile away again: its influence, and one empty land or
  // water hex more. A tile that is not there throws and changes nothing.
  void subtractTile(Tile tile);

  // The player's margin over the others for the piece kind: positive when it
  // leads, 0 when it shares the lead or nobody has influence, else minus its
  // distance to the leader.
  int playerStatus(PlayerID player, Piece piece) const;
  // "illegal piece" for anything but the three kinds.
  void calculateInfluenceOverPiece(Piece piece) const;

  ZTypes::ZUByte numEmptyLands() const { return mNumEmptyLands; }
  ZTypes::ZUByte numEmptyWater() const { return mNumEmptyWater; }
  const NeighborTileSet& neighborTiles() const { return mNeighborTiles; }
  bool hasNeigborTile(Tile tile) const {
    const int player = tile.player()();
    const int type = tile.type()();
    if (player < 0 || player >= MAX_PLAYERS || type < 0 || type >= NUMBER_OF_TILE_TYPES) {
      return mNeighborTiles.count(tile) != 0;
    }
    return ((mTileTypes[static_cast<std::size_t>(player)] >> type) & 1u) != 0;
  }
  // The types of the player's neighbouring tiles; 0 for a player out of range.
  TileTypeMask neighborTileTypes(PlayerID player) const {
    return player() >= 0 && player() < MAX_PLAYERS ? mTileTypes[static_cast<std::size_t>(player())] : 0;
  }
  const ScoreMatrix& influence() const { return mInfluence; }

private:
  friend class BasicGameState; // counts the empty hexes while it fills the state

  typedef boost::array<ZTypes::ZUByte, NUMBER_OF_PIECE_TYPES> PerPiece;

  // Adds (sign 1) or takes away (sign -1) the tile's influence.
  void applyInfluence(Tile tile, int sign);

  ScoreMatrix mInfluence;
  NeighborTileSet mNeighborTiles;
  // The neighbouring tiles again, per player: the searches ask for them all the time.
  boost::array<TileTypeMask, MAX_PLAYERS> mTileTypes;
  ZTypes::ZUByte mNumEmptyLands;
  ZTypes::ZUByte mNumEmptyWater;
  mutable PerPiece mBest;
  mutable PerPiece mSecond;
  mutable bool mDirty;
};

} // namespace Tavrel
