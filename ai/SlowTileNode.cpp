#include "ai/SlowTileNode.h"

#include "foundation/ZException.h"

namespace TavrelAI {
namespace DecisionTree {

SlowTileNode::~SlowTileNode() = default;

void SlowTileNode::indexToMove(unsigned index, CompressedTurnAnalyzer& turn) const {
  if (index >= mMoves.size()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to access out of bounds move");
  }
  if (index == 0) {
    return;
  }
  const Move& move = mMoves[index];
  if (move.mTile.isTileExchange()) {
    turn.addTileExchange(move.mFirst, move.mSecond);
  } else {
    turn.addLandTilePlacement(move.mTile, move.mFirst);
  }
}

void SlowTileNode::addMoves() {
  // The last level never lets an empty turn pass.
  const bool mustMove = turn().isSkippedTurn() && isLastLevel();
  // With no move at all the node has no live branch, as the other kinds:
  // the hand holds nothing this level can play, and the turn may pass.
  const std::vector<ZTypes::ZULong> weights = weighMoves(
      mustMove, [this](std::vector<ZTypes::ZULong>& weights) { return enumerateMoves(weights); },
      [this](ZTypes::ZULong sum) { return skipWeight(sum); });
  setMoveWeights(weights);
}

bool SlowTileNode::addMove(const Move& move, ZTypes::ZULong weight, std::vector<ZTypes::ZULong>& weights) {
  if (!addWeight(weight, weights)) {
    return false;
  }
  mMoves.push_back(move);
  return true;
}

ZTypes::ZULong SlowTileNode::enumerateMoves(std::vector<ZTypes::ZULong>& weights) {
  using namespace Tavrel;
  const GameStateAnalyzer& analyzer = turn().analyzer();
  const PlayerID player = turn().currentPlayer();
  const LandID maxLand = analyzer.configuration().getMapConfiguration().getMaxLandID();
  ZTypes::ZULong sum = 0;
  for (const TileType tile : analyzer.getPlayerState(player).hand()) {
    if (tile.isBasicLand()) {
      for (int l = 0; l <= maxLand(); ++l) {
        const LandID land(l);
        if (analyzer.getPlacedTile(land) != NULL_TILE) {
          continue;
        }
        const ZTypes::ZULong weight = placementWeight(Tile(player, tile), land);
        if (addMove(Move{tile, land, LandID()}, weight, weights)) {
          sum += weights.back();
        }
      }
    } else if (tile.isTileExchange()) {
      // Destinations: the free land hexes; sources: the player's own tiles of
      // influence on the board.
      ZTypes::ZArray<LandID, MAX_LAND_HEXES> destinations;
      ZTypes::ZArray<LandID, MAX_LAND_HEXES> sources;
      for (int l = 0; l <= maxLand(); ++l) {
        const LandID land(l);
        const Tile placed = analyzer.getPlacedTile(land);
        if (placed == NULL_TILE) {
          destinations.push_back(land);
        } else if (placed.player() == player && placed.type().isBasicLand()) {
          sources.push_back(land);
        }
      }
      for (const LandID source : sources) {
        for (const LandID destination : destinations) {
          const ZTypes::ZULong weight = exchangeWeight(source, destination);
          if (addMove(Move{tile, source, destination}, weight, weights)) {
            sum += weights.back();
          }
        }
      }
    }
  }
  return sum;
}

} // namespace DecisionTree
} // namespace TavrelAI
