/*
 * Weighs placing the current player's ronin against keeping it; both Opinion values go through
 * weightFromValue without a factor, so the two weights compare directly.
 */
#include "ai/BasicRoninNode.h"

#include "ai/Opinion.h"

namespace TavrelAI {
namespace DecisionTree {

BasicRoninNode::~BasicRoninNode() = default;

ZTypes::ZULong BasicRoninNode::moveWeight(Tavrel::LandID land) const {
  const Tavrel::Tile ronin(turn().currentPlayer(), Tavrel::TileType::ronin);
  return Opinion::weightFromValue(opinion().valueOfPlacement(ronin, land, turn(), false));
}

ZTypes::ZULong BasicRoninNode::skipWeight(ZTypes::ZULong) const {
  return Opinion::weightFromValue(opinion().valueOfTile(Tavrel::TileType::ronin, turn().analyzer()));
}

} // namespace DecisionTree
} // namespace TavrelAI
