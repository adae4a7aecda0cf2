#pragma once
// Every piece exchange weighs the same; the emptier the land, the likelier
// the exchange tile stays in the hand.

#include "ai/PieceExchangeNode.h"

namespace TavrelAI {
namespace DecisionTree {

class DumbPieceExchangeNode : public PieceExchangeNode {
public:
  using PieceExchangeNode::PieceExchangeNode;
  ~DumbPieceExchangeNode() override;

  // 1
  ZTypes::ZULong moveWeight(Tavrel::CityID city1, Tavrel::CityID city2, Tavrel::Piece piece1,
                            Tavrel::Piece piece2) const override;
  // 1 without moves, else the moves' weight times the empty land hexes.
  ZTypes::ZULong skipWeight(ZTypes::ZULong moveWeightSum) const override;
};

} // namespace DecisionTree
} // namespace TavrelAI
