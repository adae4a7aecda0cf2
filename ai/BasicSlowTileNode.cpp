/*
 * Divides what a placement or exchange gains by the worth of the tile spent on it, so a tile that
 * is dear in the hand needs a better spot to reach the same weight.
 */
#include "ai/BasicSlowTileNode.h"

#include "ai/Opinion.h"

namespace TavrelAI {
namespace DecisionTree {

BasicSlowTileNode::~BasicSlowTileNode() = default;

ZTypes::ZULong BasicSlowTileNode::placementWeight(Tavrel::Tile tile, Tavrel::LandID land) const {
  const float value = opinion().valueOfPlacement(tile, land, turn(), false);
  // A placement worth 3 with a tile worth 2 passes on 16 * 3 / 2 = 24.
  return Opinion::weightFromValue(16.0f * value / opinion().valueOfTile(tile.type(), turn().analyzer()));
}

ZTypes::ZULong BasicSlowTileNode::exchangeWeight(Tavrel::LandID source, Tavrel::LandID destination) const {
  const Tavrel::Tile moved = turn().analyzer().getPlacedTile(source);
  const float gain = opinion().valueOfPlacement(moved, destination, turn(), false) -
                     opinion().valueOfPlacement(moved, source, turn(), true);
  return Opinion::weightFromValue(gain /
                                  opinion().valueOfTile(Tavrel::TileType::tile_exchange, turn().analyzer()));
}

ZTypes::ZULong BasicSlowTileNode::skipWeight(ZTypes::ZULong) const {
  // Little beside a fair placement, but above 0.
  return 1;
}

} // namespace DecisionTree
} // namespace TavrelAI
