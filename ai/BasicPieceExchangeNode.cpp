/*
 * Weighs an exchange by what it changes in the current player's power over the two pieces, and
 * weighs keeping the tile by its value in the hand. Both values are multiplied by 16 before
 * weightFromValue, which puts them on one scale.
 */
#include "ai/BasicPieceExchangeNode.h"

#include "ai/Opinion.h"

namespace TavrelAI {
namespace DecisionTree {

BasicPieceExchangeNode::~BasicPieceExchangeNode() = default;

ZTypes::ZULong BasicPieceExchangeNode::moveWeight(Tavrel::CityID city1, Tavrel::CityID city2,
                                                  Tavrel::Piece piece1, Tavrel::Piece piece2) const {
  const GameStateAnalyzer& analyzer = turn().analyzer();
  const Tavrel::PlayerID player = turn().currentPlayer();
  // The share of the map's land already covered.
  const float progress = 1.0f - static_cast<float>(analyzer.numEmptyLands()) /
                                    static_cast<float>(analyzer.configuration().numLands());
  const CityPowerState& first = turn().cityInfluenceState(city1);
  const CityPowerState& second = turn().cityInfluenceState(city2);
  // Takes off the value of both pieces where they stand and adds their value after the swap. With
  // 2 and 1 before, 3 and 1.5 after, the gain is 1.5 and weightFromValue receives 24.
  float gain = 0.0f;
  gain -= opinion().valueOfPlayerPower(first, player, piece1, progress);
  gain -= opinion().valueOfPlayerPower(second, player, piece2, progress);
  gain += opinion().valueOfPlayerPower(first, player, piece2, progress);
  gain += opinion().valueOfPlayerPower(second, player, piece1, progress);
  return Opinion::weightFromValue(16.0f * gain);
}

ZTypes::ZULong BasicPieceExchangeNode::skipWeight(ZTypes::ZULong moveWeightSum) const {
  if (moveWeightSum == 0) {
    return 1;
  }
  const float value = opinion().valueOfTile(Tavrel::TileType::piece_exchange, turn().analyzer());
  return Opinion::weightFromValue(16.0f * opinion().tileCostFactor() * value);
}

} // namespace DecisionTree
} // namespace TavrelAI
