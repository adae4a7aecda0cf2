/*
 * Weighs piece exchanges equally and lets the number of empty land hexes set the weight of leaving
 * the exchange out.
 */
#include "ai/DumbPieceExchangeNode.h"

namespace TavrelAI {
namespace DecisionTree {

DumbPieceExchangeNode::~DumbPieceExchangeNode() = default;

ZTypes::ZULong DumbPieceExchangeNode::moveWeight(Tavrel::CityID, Tavrel::CityID, Tavrel::Piece,
                                                 Tavrel::Piece) const {
  return 1;
}

// Callable only while initialize runs, as turn() throws afterwards.
ZTypes::ZULong DumbPieceExchangeNode::skipWeight(ZTypes::ZULong moveWeightSum) const {
  return emptyLandSkipWeight(moveWeightSum, turn());
}

} // namespace DecisionTree
} // namespace TavrelAI
