#pragma once
// The ronin level of the decision tree: place the ronin on a free land hex
// that the turn's slow tile does not take, or (branch 0) keep it.

#include <vector>

#include "ai/DecisionTree.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {
namespace DecisionTree {

class RoninNode : public BranchingNode {
public:
  struct Move {
    Tavrel::LandID mLand;
  };

  using BranchingNode::BranchingNode;
  ~RoninNode() override;

  void indexToMove(unsigned index, CompressedTurnAnalyzer& turn) const override;
  void addMoves() override;

  virtual ZTypes::ZULong moveWeight(Tavrel::LandID land) const = 0;
  // moveWeightSum: the stored weights of the moves, 0 when there is none.
  virtual ZTypes::ZULong skipWeight(ZTypes::ZULong moveWeightSum) const = 0;

  const std::vector<Move>& moves() const { return mMoves; }

private:
  ZTypes::ZULong enumerateMoves(std::vector<ZTypes::ZULong>& weights);

  std::vector<Move> mMoves{Move{Tavrel::LandID()}};
};

} // namespace DecisionTree
} // namespace TavrelAI
