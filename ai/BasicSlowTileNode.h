#pragma once
// Land tiles placed, and the tile exchange made, where the Opinion values the
// result most relative to the tile's own worth in the hand.

#include "ai/SlowTileNode.h"

namespace TavrelAI {
namespace DecisionTree {

class BasicSlowTileNode : public SlowTileNode {
public:
  using SlowTileNode::SlowTileNode;
  ~BasicSlowTileNode() override;

  // A placement worth exactly its tile's value weighs 16.
  ZTypes::ZULong placementWeight(Tavrel::Tile tile, Tavrel::LandID land) const override;
  // The gain of moving the tile, relative to the tile exchange's worth.
  ZTypes::ZULong exchangeWeight(Tavrel::LandID source, Tavrel::LandID destination) const override;
  // 1
  ZTypes::ZULong skipWeight(ZTypes::ZULong moveWeightSum) const override;
};

} // namespace DecisionTree
} // namespace TavrelAI
