#pragma once
// Ship moves weighed by the power a ship adds over the pieces of the cities
// its water hex touches, against the strongest other player; ending ship
// placement grows likelier with the open coastal water left.

#include "ai/ShipNode.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {
namespace DecisionTree {

class BasicShipNode : public ShipNode {
public:
  using ShipNode::ShipNode;
  ~BasicShipNode() override;

  // From the gains per city of each ship kind, which the analyser works out
  // once per search. Not capped at the largest selector weight of a value.
  ZTypes::ZULong moveWeight(Tavrel::TileType ship, Tavrel::WaterID water) const override;
  // 0 with three open coastal water hexes or fewer, else
  // scale x (open - 3) / coastal, truncated.
  ZTypes::ZULong skipWeight(ZTypes::ZULong moveWeightSum) const override;

  ZTypes::ZULong skipScale() const { return mSkipScale; }
  void setSkipScale(ZTypes::ZULong scale) { mSkipScale = scale; }

private:
  ZTypes::ZULong mSkipScale = 0;
};

} // namespace DecisionTree
} // namespace TavrelAI
