#pragma once
// The piece-exchange level of the decision tree: two open cities of one or
// two pieces swap a piece each, so that neither holds a kind twice; or
// (branch 0) the exchange tile stays in the hand. Before any land tile lies
// on the board only the skip is offered.

#include <vector>

#include "ai/DecisionTree.h"
#include "model/BasicGameState.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {
namespace DecisionTree {

class PieceExchangeNode : public BranchingNode {
public:
  // piece1 leaves city1 for city2, piece2 leaves city2 for city1.
  struct Move {
    Tavrel::CityID mCity1;
    Tavrel::CityID mCity2;
    Tavrel::Piece mPiece1;
    Tavrel::Piece mPiece2;
  };

  using BranchingNode::BranchingNode;
  ~PieceExchangeNode() override;

  void indexToMove(unsigned index, CompressedTurnAnalyzer& turn) const override;
  void addMoves() override;

  virtual ZTypes::ZULong moveWeight(Tavrel::CityID city1, Tavrel::CityID city2, Tavrel::Piece piece1,
                                    Tavrel::Piece piece2) const = 0;
  // moveWeightSum: the stored weights of the moves, 0 when there is none.
  virtual ZTypes::ZULong skipWeight(ZTypes::ZULong moveWeightSum) const = 0;

  // Appends the moves of one city pair (city1 below city2) and their
  // weights; answers the sum of the weights.
  ZTypes::ZULong addMovesForCityPair(const Tavrel::CityContentsArray& contents,
                                     std::vector<ZTypes::ZULong>& weights, Tavrel::CityID city1,
                                     Tavrel::CityID city2);

  const std::vector<Move>& moves() const { return mMoves; }

private:
  ZTypes::ZULong enumerateMoves(std::vector<ZTypes::ZULong>& weights);

  std::vector<Move> mMoves{
      Move{Tavrel::CityID(), Tavrel::CityID(), Tavrel::ILLEGAL_PIECE, Tavrel::ILLEGAL_PIECE}};
};

} // namespace DecisionTree
} // namespace TavrelAI
