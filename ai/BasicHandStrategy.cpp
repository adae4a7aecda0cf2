/*
 * Deals each hand on a scratch PlayerState, whose deck decides which tiles are still to be had,
 * and keeps just the finished hand. Tiles already settled are drawn first, then fillHand completes
 * the rest.
 */
#include "ai/BasicHandStrategy.h"

#include "foundation/ZException.h"
#include "model/PlayerState.h"

namespace TavrelAI {

BasicHandStrategy::BasicHandStrategy() {
  build(Tavrel::TileTypeSet(), Tavrel::HandCapacity(Tavrel::STANDARD_HAND_CAPACITY));
}

BasicHandStrategy::BasicHandStrategy(Tavrel::TileType first, Tavrel::TileType second, Tavrel::TileType third,
                                     Tavrel::TileType fourth, Tavrel::TileType fifth) {
  // Drawn from a fresh deck in the order given, so a repeated tile is refused
  // by the deck.
  Tavrel::PlayerState scratch;
  scratch.reset();
  for (const Tavrel::TileType tile : {first, second, third, fourth, fifth}) {
    scratch.moveTileFromDeckToHand(tile);
  }
  scratch.fillHand();
  mHand = scratch.hand();
}

void BasicHandStrategy::setHandCapacity(Tavrel::HandCapacity capacity) {
  // A capacity equal to the present size passes and rebuilds the same hand.
  if (capacity.getZLong() < static_cast<ZTypes::ZLong>(mHand.size())) {
    Z_THROW(ZTypes::ZException, "attemp to shrink initial hand");
  }
  build(mHand, capacity);
}

void BasicHandStrategy::build(const Tavrel::TileTypeSet& tiles, Tavrel::HandCapacity capacity) {
  Tavrel::PlayerState scratch;
  scratch.reset();
  scratch.setHandCapacity(capacity);
  for (const Tavrel::TileType tile : tiles) {
    scratch.moveTileFromDeckToHand(tile);
  }
  scratch.fillHand();
  // Assigned last because setHandCapacity passes mHand itself as the tiles to read.
  mHand = scratch.hand();
}

} // namespace TavrelAI
