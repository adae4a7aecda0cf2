#include "ai/DumbPieceExchangeNode.h"

namespace TavrelAI {
namespace DecisionTree {

DumbPieceExchangeNode::~DumbPieceExchangeNode() = default;

ZTypes::ZULong DumbPieceExchangeNode::moveWeight(Tavrel::CityID, Tavrel::CityID, Tavrel::Piece,
                                                 Tavrel::Piece) const {
  return 1;
}

ZTypes::ZULong DumbPieceExchangeNode::skipWeight(ZTypes::ZULong moveWeightSum) const {
  if (moveWeightSum == 0) {
    return 1;
  }
  return moveWeightSum * turn().analyzer().numEmptyLands();
}

} // namespace DecisionTree
} // namespace TavrelAI
