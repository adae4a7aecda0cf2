#pragma once
// One player's material: the pieces captured, the deck, the hand and the tiles
// played. Every player owns one tile of each of the twenty tile types, so the
// deck, the hand and the played tiles partition the tile types (except while
// a tile lifted by a tile exchange waits in the hand, still marked played).

#include <boost/array.hpp>
#include <iosfwd>

#include "foundation/ZTypes.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

// One count per piece kind (buddha, helmet, rice).
typedef ZTypes::IDIndexedContainer<Piece, boost::array<ZTypes::ZUByte, NUMBER_OF_PIECE_TYPES>> PieceCounts;
// One flag per tile type 0 to 19, indexed by tile type.
typedef ZTypes::IDIndexedContainer<TileType, TileFlags> TileTypeFlags;

class PlayerState;

namespace SerializationUtility {
void readSerialObjectData(std::istream& in, PlayerState& state);
} // namespace SerializationUtility

class PlayerState {
public:
  // Starts as reset: all twenty tiles in the deck, an empty hand of the
  // standard capacity.
  PlayerState();

  // Nothing captured, every tile in the deck, an empty hand, nothing played.
  // The hand capacity stays.
  void reset();

  HandCapacity handCapacity() const { return mHand.getHandCapacity(); }
  void setHandCapacity(HandCapacity capacity) { mHand.setHandCapacity(capacity); }

  // Draws the deck's tile of a random rank (one draw from the random source,
  // none for a one-tile deck) into the hand and answers it.
  TileType drawOneTile();
  // Draws until the hand holds its capacity or the deck is empty.
  void fillHand();

  // A chosen tile from the deck into the hand; "attempt to draw tile that is
  // not in deck" otherwise.
  void moveTileFromDeckToHand(TileType type);
  // Takes a draw back.
  void moveTileFromHandToDeck(TileType type);
  // From the hand onto the board; "attempt to play tile that is still in
  // deck" for a tile of the deck.
  void playTile(TileType type);
  // Into the hand without touching the deck or the played flags (the tile
  // lifted by a tile exchange).
  void addTileToHand(TileType type);
  void removeTileFromHand(TileType type);

  void addCapturedPiece(Piece piece) { ++mScores[piece]; }

  // Each tile type in exactly one of deck, hand and played, but the tile a
  // tile exchange lifted (if any), which is in the hand and played; the deck
  // count agrees with the deck; the hand strictly ascending.
  bool internallyConsistent(TileType lifted = TileType()) const;

  // The hand capacity is not compared.
  friend bool operator==(const PlayerState& a, const PlayerState& b);
  friend bool operator!=(const PlayerState& a, const PlayerState& b) { return !(a == b); }

  const Hand& hand() const { return mHand; }
  const TileFlags& deck() const { return mDeck; }
  const TileFlags& tilesPlayed() const { return mPlayedTiles; }
  const PieceCounts& scores() const { return mScores; }
  ZTypes::ZUByte capturedPieces(Piece piece) const { return mScores[piece]; }
  ZTypes::ZSByte numTilesInDeck() const { return mNumTilesInDeck; }
  ZTypes::ZULong numTilesInHand() const { return mHand.size(); }
  // Values outside 0 to 19 are in no deck, hand or played set.
  bool isTileInDeck(TileType type) const { return isTileType(type) && mDeck[type]; }
  bool isTileInHand(TileType type) const { return mHand.hasTileType(type); }
  bool hasPlayedTile(TileType type) const { return isTileType(type) && mPlayedTiles[type]; }
  bool isDeckEmpty() const { return mNumTilesInDeck == 0; }
  bool isHandEmpty() const { return mHand.empty(); }
  bool hasPlayedPieceExchange() const { return mPlayedTiles[TileType(TileType::piece_exchange)]; }
  bool hasPlayedTileExchange() const { return mPlayedTiles[TileType(TileType::tile_exchange)]; }

private:
  friend void SerializationUtility::readSerialObjectData(std::istream& in, PlayerState& state);

  static bool isTileType(TileType type) { return type() >= 0 && type() < NUMBER_OF_TILE_TYPES; }
  // Refuses a value an operation would change the record for; only 0 to 19
  // name a player's tiles.
  static void tileTypeCheck(TileType type);

  PieceCounts mScores;
  ZTypes::ZSByte mNumTilesInDeck;
  TileTypeFlags mDeck;
  Hand mHand;
  TileTypeFlags mPlayedTiles;
};

} // namespace Tavrel
