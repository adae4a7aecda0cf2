#pragma once
// Piece exchanges weighed by the change in the player's power margins over
// the two pieces in the two cities; keeping the tile is worth its value in
// the hand scaled by the Opinion's tile cost.

#include "ai/PieceExchangeNode.h"

namespace TavrelAI {
namespace DecisionTree {

class BasicPieceExchangeNode : public PieceExchangeNode {
public:
  using PieceExchangeNode::PieceExchangeNode;
  ~BasicPieceExchangeNode() override;

  ZTypes::ZULong moveWeight(Tavrel::CityID city1, Tavrel::CityID city2, Tavrel::Piece piece1,
                            Tavrel::Piece piece2) const override;
  // 1 without moves.
  ZTypes::ZULong skipWeight(ZTypes::ZULong moveWeightSum) const override;
};

} // namespace DecisionTree
} // namespace TavrelAI
