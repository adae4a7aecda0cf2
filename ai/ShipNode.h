#pragma once
// A ship level of the decision tree: place one more ship of the hand on a
// free water hex, or (branch 0) end ship placement. Ships are added in
// ascending kind order, so no ship is offered twice and the pair ship1A,
// ship1B is offered once, ship1B always on a higher water hex.

#include <vector>

#include "ai/DecisionTree.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {
namespace DecisionTree {

class ShipNode : public BranchingNode {
public:
  struct Move {
    Tavrel::TileType mShip;
    Tavrel::WaterID mWater;
  };

  using BranchingNode::BranchingNode;
  ~ShipNode() override;

  void indexToMove(unsigned index, CompressedTurnAnalyzer& turn) const override;
  void addMoves() override;

  virtual ZTypes::ZULong moveWeight(Tavrel::TileType ship, Tavrel::WaterID water) const = 0;
  // moveWeightSum: the stored weights of the moves, 0 when there is none.
  virtual ZTypes::ZULong skipWeight(ZTypes::ZULong moveWeightSum) const = 0;

  // Appends the moves and their weights; answers the sum of the weights.
  ZTypes::ZULong enumerateMoves(std::vector<ZTypes::ZULong>& weights);

  const std::vector<Move>& moves() const { return mMoves; }

private:
  std::vector<Move> mMoves{Move{Tavrel::NULL_TILE_TYPE, Tavrel::WaterID()}};
};

} // namespace DecisionTree
} // namespace TavrelAI
