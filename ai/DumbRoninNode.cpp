#include "ai/DumbRoninNode.h"

namespace TavrelAI {
namespace DecisionTree {

DumbRoninNode::~DumbRoninNode() = default;

ZTypes::ZULong DumbRoninNode::moveWeight(Tavrel::LandID) const {
  return 1;
}

ZTypes::ZULong DumbRoninNode::skipWeight(ZTypes::ZULong moveWeightSum) const {
  if (moveWeightSum == 0) {
    return 1;
  }
  return moveWeightSum * turn().analyzer().numEmptyLands();
}

} // namespace DecisionTree
} // namespace TavrelAI
