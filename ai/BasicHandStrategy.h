#pragma once
// The starting hand of an opening: its preferred tile types, completed at
// random from the rest of the deck up to the hand's capacity.

#include "model/TavrelTypes.h"

namespace TavrelAI {

class BasicHandStrategy {
public:
  // Five tile types at random.
  BasicHandStrategy();
  // Those five; a tile type named twice throws "attempt to draw tile that is
  // not in deck".
  BasicHandStrategy(Tavrel::TileType first, Tavrel::TileType second, Tavrel::TileType third,
                    Tavrel::TileType fourth, Tavrel::TileType fifth);

  // Keeps the tiles held and fills the rest of the new capacity at random; a
  // capacity below the tiles held throws "attemp to shrink initial hand" and
  // changes nothing.
  void setHandCapacity(Tavrel::HandCapacity capacity);

  const Tavrel::Hand& hand() const { return mHand; }

private:
  void build(const Tavrel::TileTypeSet& tiles, Tavrel::HandCapacity capacity);

  Tavrel::Hand mHand;
};

} // namespace TavrelAI
