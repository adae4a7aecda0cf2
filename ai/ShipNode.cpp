#include "ai/ShipNode.h"

#include "foundation/ZException.h"

namespace TavrelAI {
namespace DecisionTree {

namespace {

// A turn holds five plays, and each of its parts takes one.
constexpr int MAX_TURN_PARTS = 5;

int numParts(const CompressedTurn& turn) {
  return (turn.pieceExchange() ? 1 : 0) + (turn.slowTileType().exists() ? 1 : 0) +
         (turn.roninLocation().isLegal() ? 1 : 0) + turn.shipLevelCompleted();
}

} // namespace

ShipNode::~ShipNode() = default;

void ShipNode::indexToMove(unsigned index, CompressedTurnAnalyzer& turn) const {
  if (index >= mMoves.size()) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to access out of bounds move");
  }
  if (index == 0) {
    turn.endShipPlacement();
  } else {
    turn.addShipTilePlacement(mMoves[index].mShip, mMoves[index].mWater);
  }
}

void ShipNode::addMoves() {
  // Once ship placement has ended, or the turn holds as many parts as a turn
  // has plays, only the end of ship placement is left.
  if (turn().isShipPlacementEnded() || numParts(turn()) >= MAX_TURN_PARTS) {
    setMoveWeights(std::vector<ZTypes::ZULong>(1, 1));
    return;
  }
  // An empty turn must place a ship here.
  const bool empty = turn().isSkippedTurn();
  setMoveWeights(weighMoves(
      empty, [this](std::vector<ZTypes::ZULong>& weights) { return enumerateMoves(weights); },
      [this](ZTypes::ZULong sum) { return skipWeight(sum); }));
}

ZTypes::ZULong ShipNode::enumerateMoves(std::vector<ZTypes::ZULong>& weights) {
  using namespace Tavrel;
  const GameStateAnalyzer& analyzer = turn().analyzer();
  const WaterID maxWater = analyzer.configuration().getMapConfiguration().getMaxWaterID();
  const TileType last = turn().shipID(turn().shipLevelCompleted());
  ZTypes::ZULong sum = 0;
  for (const TileType ship : analyzer.getPlayerState(turn().currentPlayer()).hand()) {
    if (!ship.isWater() || ship() <= last()) {
      continue;
    }
    int start = 0;
    if (ship == TileType(TileType::ship1B) && last == TileType(TileType::ship1A)) {
      start = turn().ship1TileLocation()() + 1;
    }
    for (int w = start; w <= maxWater(); ++w) {
      const WaterID water(w);
      if (analyzer.getPlacedShip(water) != NULL_TILE || turn().isWaterOccupied(water)) {
        continue;
      }
      if (addWeight(moveWeight(ship, water), weights)) {
        mMoves.push_back(Move{ship, water});
        sum += weights.back();
      }
    }
  }
  return sum;
}

} // namespace DecisionTree
} // namespace TavrelAI
