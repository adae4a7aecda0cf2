/*
 * Moves a player's twenty tiles between deck, hand and played flags, keeping the deck count in
 * step with the deck flags. A random or chosen draw takes a tile from deck to hand, and playTile
 * takes it from hand to board. Draws, returns and plays throw before changing any flag when the
 * tile is in the wrong place, and internallyConsistent can check the whole partition afterwards.
 */
#include "model/PlayerState.h"

#include "foundation/ZException.h"
#include "foundation/ZRandom.h"

namespace Tavrel {

PlayerState::PlayerState() {
  reset();
}

void PlayerState::reset() {
  mScores.fill(0);
  mDeck.fill(true);
  mNumTilesInDeck = NUMBER_OF_TILE_TYPES;
  mPlayedTiles.fill(false);
  mHand.clear();
}

void PlayerState::tileTypeCheck(TileType type) {
  if (!isTileType(type)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad TileType");
  }
}

TileType PlayerState::drawOneTile() {
  if (mNumTilesInDeck == 0) {
    Z_THROW(ZTypes::ZException, "attempted to draw random tile from empty deck");
  }
  // The rank counts tiles still in the deck, not tile types, so it must stay below
  // mNumTilesInDeck.
  int rank = 0;
  if (mNumTilesInDeck != 1) {
    rank = ZUtilities::getNextValue<unsigned char>(static_cast<unsigned char>(mNumTilesInDeck - 1));
  }
  if (rank >= NUMBER_OF_TILE_TYPES) {
    Z_THROW(ZTypes::ZException, "deck index out of range (bigger than array)");
  }
  if (rank >= mNumTilesInDeck) {
    Z_THROW(ZTypes::ZException, "deck index out of range (not enough tiles left)");
  }
  // The tile of that rank among the deck's tiles in ascending order.
  int realType = 0;
  // Passes over as many deck tiles as the rank says. With tiles 2, 5 and 9 left and rank 1, this
  // loop stops at 3, just past tile 2, and the next loop walks on to 5.
  while (rank != 0) {
    if (mDeck[realType]) {
      --rank;
    }
    ++realType;
    if (realType == NUMBER_OF_TILE_TYPES) {
      Z_THROW(ZTypes::ZException, "realType too big (numTilesInDeck out of sync?)");
    }
  }
  while (!mDeck[realType]) {
    ++realType;
    if (realType == NUMBER_OF_TILE_TYPES) {
      Z_THROW(ZTypes::ZException, "can't find a tile to draw (numTilesInDeck out of sync?)");
    }
  }
  const TileType drawn(static_cast<ZTypes::ZSByte>(realType));
  moveTileFromDeckToHand(drawn);
  return drawn;
}

void PlayerState::fillHand() {
  while (mHand.size() < static_cast<ZTypes::ZULong>(handCapacity().getZLong()) && mNumTilesInDeck != 0) {
    drawOneTile();
  }
}

// isTileInDeck refuses values outside 0 to 19 too, so the flag index below is in range. The hand
// grows first; if that throws, the deck flags and count still agree.
void PlayerState::moveTileFromDeckToHand(TileType type) {
  if (!isTileInDeck(type)) {
    Z_THROW(ZTypes::ZException, "attempt to draw tile that is not in deck");
  }
  mHand.addTileType(type);
  mDeck[type] = false;
  --mNumTilesInDeck;
}

void PlayerState::moveTileFromHandToDeck(TileType type) {
  tileTypeCheck(type);
  removeTileFromHand(type);
  ++mNumTilesInDeck;
  mDeck[type] = true;
}

// A played flag that is already set is no ground for refusal: a tile lifted by a tile exchange
// keeps it while in the hand and is put down again through here.
void PlayerState::playTile(TileType type) {
  tileTypeCheck(type);
  if (mDeck[type]) {
    Z_THROW(ZTypes::ZException, "attempt to play tile that is still in deck");
  }
  removeTileFromHand(type);
  mPlayedTiles[type] = true;
}

void PlayerState::addTileToHand(TileType type) {
  tileTypeCheck(type);
  mHand.addTileType(type);
}

void PlayerState::removeTileFromHand(TileType type) {
  // A tile outside the hand would leave the deck, hand and played flags out of
  // step with the board.
  if (mHand.erase(type) == 0) {
    Z_THROW(ZTypes::ZException, "attempt to remove tile that is not in hand");
  }
}

bool PlayerState::internallyConsistent(TileType lifted) const {
  for (ZTypes::ZULong i = 1; i < mHand.size(); ++i) {
    if (!(mHand[i - 1] < mHand[i])) {
      return false;
    }
  }
  int inDeck = 0;
  for (int t = 0; t < NUMBER_OF_TILE_TYPES; ++t) {
    const TileType type(static_cast<ZTypes::ZSByte>(t));
    if (mDeck[t]) {
      ++inDeck;
    }
    const bool inHand = mHand.hasTileType(type);
    // The lifted tile is in the hand and marked played, two places at once, so the exactly-one
    // test below would reject it.
    if (type == lifted) {
      if (mDeck[t] || !inHand || !mPlayedTiles[t]) {
        return false;
      }
      continue;
    }
    const int places = (mDeck[t] ? 1 : 0) + (inHand ? 1 : 0) + (mPlayedTiles[t] ? 1 : 0);
    if (places != 1) {
      return false;
    }
  }
  return inDeck == mNumTilesInDeck;
}

bool operator==(const PlayerState& a, const PlayerState& b) {
  return a.mScores == b.mScores && a.mNumTilesInDeck == b.mNumTilesInDeck &&
         equalTileFlags(a.mDeck, b.mDeck) && a.mHand == b.mHand &&
         equalTileFlags(a.mPlayedTiles, b.mPlayedTiles);
}

} // namespace Tavrel
