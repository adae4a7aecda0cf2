#pragma once
// The slow-tile level of the decision tree: place one land tile of the hand
// on a free land hex, make the tile exchange (one of the player's own land
// tiles moves to a free land hex), or (branch 0) play no slow tile.

#include <vector>

#include "ai/DecisionTree.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {
namespace DecisionTree {

class SlowTileNode : public BranchingNode {
public:
  // A placement is {tile, land, -1}; a tile exchange {tile_exchange, source,
  // destination}.
  struct Move {
    Tavrel::TileType mTile;
    Tavrel::LandID mFirst;
    Tavrel::LandID mSecond;
  };

  using BranchingNode::BranchingNode;
  ~SlowTileNode() override;

  void indexToMove(unsigned index, CompressedTurnAnalyzer& turn) const override;
  // Throws "Can neither skip nor move" when the last level of an empty turn
  // has no move at all.
  void addMoves() override;

  virtual ZTypes::ZULong placementWeight(Tavrel::Tile tile, Tavrel::LandID land) const = 0;
  virtual ZTypes::ZULong exchangeWeight(Tavrel::LandID source, Tavrel::LandID destination) const = 0;
  // moveWeightSum: the stored weights of the moves, 0 when there is none.
  virtual ZTypes::ZULong skipWeight(ZTypes::ZULong moveWeightSum) const = 0;

  // Appends the moves and their weights; answers the sum of the weights.
  ZTypes::ZULong enumerateMoves(std::vector<ZTypes::ZULong>& weights);

  const std::vector<Move>& moves() const { return mMoves; }

private:
  bool addMove(const Move& move, ZTypes::ZULong weight, std::vector<ZTypes::ZULong>& weights);

  std::vector<Move> mMoves{Move{Tavrel::NULL_TILE_TYPE, Tavrel::LandID(), Tavrel::LandID()}};
};

} // namespace DecisionTree
} // namespace TavrelAI
