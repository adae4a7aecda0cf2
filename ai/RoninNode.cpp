#include "ai/RoninNode.h"

#include "foundation/ZException.h"

namespace TavrelAI {
namespace DecisionTree {

RoninNode::~RoninNode() = default;

void RoninNode::indexToMove(unsigned index, CompressedTurnAnalyzer& turn) const {
  if (index >= mMoves.size()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to access out of bounds move");
  }
  if (index != 0) {
    turn.addRoninTilePlacement(mMoves[index].mLand);
  }
}

void RoninNode::addMoves() {
  // The last level never lets an empty turn pass.
  const bool mustMove = turn().isSkippedTurn() && isLastLevel();
  std::vector<ZTypes::ZULong> weights(1, 1);
  ZTypes::ZULong sum = enumerateMoves(weights);
  if (sum == 0 && mustMove) {
    mMinimumWeight = 1;
    sum = enumerateMoves(weights);
  }
  weights[0] = mustMove ? 0 : skipWeight(sum);
  setMoveWeights(weights);
}

ZTypes::ZULong RoninNode::enumerateMoves(std::vector<ZTypes::ZULong>& weights) {
  using namespace Tavrel;
  const GameStateAnalyzer& analyzer = turn().analyzer();
  const LandID maxLand = analyzer.configuration().getMapConfiguration().getMaxLandID();
  // The land hex the turn's slow tile will occupy.
  const LandID excluded = turn().tileExchangeDestination().isLegal() ? turn().tileExchangeDestination()
                                                                     : turn().slowTileLocation();
  ZTypes::ZULong sum = 0;
  for (int l = 0; l <= maxLand(); ++l) {
    const LandID land(l);
    if (land == excluded || analyzer.getPlacedTile(land) != NULL_TILE) {
      continue;
    }
    ZTypes::ZULong weight = moveWeight(land);
    if (weight < mMinimumWeight) {
      weight = mMinimumWeight;
    }
    if (weight == 0) {
      continue;
    }
    mMoves.push_back(Move{land});
    weights.push_back(weight);
    sum += weight;
  }
  return sum;
}

} // namespace DecisionTree
} // namespace TavrelAI
