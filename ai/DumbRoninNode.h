#pragma once
// Every ronin placement weighs the same; the emptier the land, the likelier
// the ronin stays in the hand.

#include "ai/RoninNode.h"

namespace TavrelAI {
namespace DecisionTree {

class DumbRoninNode : public RoninNode {
public:
  using RoninNode::RoninNode;
  ~DumbRoninNode() override;

  // 1
  ZTypes::ZULong moveWeight(Tavrel::LandID land) const override;
  // 1 without moves, else the moves' weight times the empty land hexes.
  ZTypes::ZULong skipWeight(ZTypes::ZULong moveWeightSum) const override;
};

} // namespace DecisionTree
} // namespace TavrelAI
