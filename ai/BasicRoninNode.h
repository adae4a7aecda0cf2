#pragma once
// The ronin placed where the Opinion values its placement most; keeping it
// is worth the ronin's own value in the hand.

#include "ai/RoninNode.h"

namespace TavrelAI {
namespace DecisionTree {

class BasicRoninNode : public RoninNode {
public:
  using RoninNode::RoninNode;
  ~BasicRoninNode() override;

  ZTypes::ZULong moveWeight(Tavrel::LandID land) const override;
  ZTypes::ZULong skipWeight(ZTypes::ZULong moveWeightSum) const override;
};

} // namespace DecisionTree
} // namespace TavrelAI
