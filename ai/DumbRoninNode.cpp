/*
 * Weighs ronin placements equally, against a skip branch that gains weight with the empty land.
 */
#include "ai/DumbRoninNode.h"

namespace TavrelAI {
namespace DecisionTree {

DumbRoninNode::~DumbRoninNode() = default;

ZTypes::ZULong DumbRoninNode::moveWeight(Tavrel::LandID) const {
  return 1;
}

// Needs the borrowed turn, so it works only during the enumeration.
ZTypes::ZULong DumbRoninNode::skipWeight(ZTypes::ZULong moveWeightSum) const {
  return emptyLandSkipWeight(moveWeightSum, turn());
}

} // namespace DecisionTree
} // namespace TavrelAI
