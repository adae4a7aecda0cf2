/*
 * Offers the possible piece swaps as branches and plays the chosen one onto a turn. A swap is
 * stored only when its weight is accepted, which keeps the branch index valid for both the weights
 * and the moves. Entry 0 of the moves is a placeholder for the skip, so addMoves must have run
 * before any other index can be played.
 */
#include "ai/PieceExchangeNode.h"

#include "foundation/ZException.h"

namespace TavrelAI {
namespace DecisionTree {

PieceExchangeNode::~PieceExchangeNode() = default;

void PieceExchangeNode::indexToMove(unsigned index, CompressedTurnAnalyzer& turn) const {
  if (index >= mMoves.size()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to access out of bounds move");
  }
  // Branch 0 leaves the turn as it is; its placeholder holds illegal pieces and must not reach the
  // turn.
  if (index != 0) {
    const Move& move = mMoves[index];
    turn.addPieceExchange(move.mPiece1, move.mCity1, move.mPiece2, move.mCity2);
  }
}

void PieceExchangeNode::addMoves() {
  const GameStateAnalyzer& analyzer = turn().analyzer();
  // The last level never lets an empty turn pass.
  const bool mustMove = turn().isSkippedTurn() && isLastLevel();
  // Nothing to gain while the land is untouched, unless the exchange is the
  // only play the turn has.
  if (analyzer.numEmptyLands() == analyzer.configuration().numLands() && !mustMove) {
    // A single weight makes the skip the only branch.
    setMoveWeights(std::vector<ZTypes::ZULong>(1, 1));
    return;
  }
  setMoveWeights(weighMoves(
      mustMove, [this](std::vector<ZTypes::ZULong>& weights) { return enumerateMoves(weights); },
      [this](ZTypes::ZULong sum) { return skipWeight(sum); }));
}

ZTypes::ZULong PieceExchangeNode::enumerateMoves(std::vector<ZTypes::ZULong>& weights) {
  using namespace Tavrel;
  const GameStateAnalyzer& analyzer = turn().analyzer();
  const MapConfiguration& map = analyzer.configuration().getMapConfiguration();
  const int maxCity = map.getMaxCityID()();
  // Open cities of one or two pieces take part; the three-piece city never.
  const auto takesPart = [&](int city) {
    return !analyzer.getCityContents(CityID(city)).mClosed && map.getCityCapacity(CityID(city)) < 3;
  };
  ZTypes::ZULong sum = 0;
  // The second city always has the higher number, so each pair is visited once and no swap is
  // offered again in mirror image.
  for (int c1 = 0; c1 < maxCity; ++c1) {
    if (!takesPart(c1)) {
      continue;
    }
    for (int c2 = c1 + 1; c2 <= maxCity; ++c2) {
      if (takesPart(c2)) {
        sum += addMovesForCityPair(analyzer.cityHexContents(), weights, CityID(c1), CityID(c2));
      }
    }
  }
  return sum;
}

ZTypes::ZULong PieceExchangeNode::addMovesForCityPair(const Tavrel::CityContentsArray& contents,
                                                      std::vector<ZTypes::ZULong>& weights,
                                                      Tavrel::CityID city1, Tavrel::CityID city2) {
  using namespace Tavrel;
  const CityContents& first = contents[city1];
  const CityContents& second = contents[city2];
  ZTypes::ZULong sum = 0;
  for (ZTypes::ZSByte a = 0; a < NUMBER_OF_PIECE_TYPES; ++a) {
    // The piece must be missing from the other city, or that city would hold it twice. Cities
    // holding 0 and 1 against 1 and 2 can only swap 0 for 2.
    if (!first.hasPiece(Piece(a)) || second.hasPiece(Piece(a))) {
      continue;
    }
    for (ZTypes::ZSByte b = 0; b < NUMBER_OF_PIECE_TYPES; ++b) {
      if (b == a || first.hasPiece(Piece(b)) || !second.hasPiece(Piece(b))) {
        continue;
      }
      if (addWeight(moveWeight(city1, city2, Piece(a), Piece(b)), weights)) {
        mMoves.push_back(Move{city1, city2, Piece(a), Piece(b)});
        // Sums the weight as stored in the list, since skipWeight is given the total of the stored
        // weights.
        sum += weights.back();
      }
    }
  }
  return sum;
}

} // namespace DecisionTree
} // namespace TavrelAI
