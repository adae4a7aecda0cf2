/*
 * Offers each free land hex as a branch for the ronin and plays the chosen one onto a turn. Moves
 * and weights grow together, with a placeholder at entry 0 for keeping the ronin, so an index
 * picked by weight finds its hex.
 */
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
  setMoveWeights(weighMoves(
      mustMove, [this](std::vector<ZTypes::ZULong>& weights) { return enumerateMoves(weights); },
      [this](ZTypes::ZULong sum) { return skipWeight(sum); }));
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
    // The analyzer's board does not show the turn's own tiles, so the slow tile's hex still looks
    // free and has to be excluded by hand. A hex whose tile the turn lifts still counts as taken.
    if (land == excluded || analyzer.getPlacedTile(land) != NULL_TILE) {
      continue;
    }
    if (addWeight(moveWeight(land), weights)) {
      mMoves.push_back(Move{land});
      sum += weights.back();
    }
  }
  return sum;
}

} // namespace DecisionTree
} // namespace TavrelAI
