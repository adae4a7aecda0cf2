#include "ai/Hyde.h"

#include "ai/BasicPieceExchangeNode.h"
#include "ai/BasicRoninNode.h"
#include "ai/BasicShipNode.h"
#include "ai/BasicSlowTileNode.h"
#include "ai/NodeFactoryChain.h"
#include "foundation/ZWeightedBiasedSelector.h"
#include "foundation/ZWeightedSelectorFactory.h"

namespace TavrelAI {

Hyde::Hyde(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion)
    : BasicScenarioExplorer(state, opinion, 1.0f) {}

Hyde::~Hyde() = default;

Tavrel::HandCapacity Hyde::handCapacity() const {
  return Tavrel::HandCapacity(static_cast<ZTypes::ZUByte>(Tavrel::NUMBER_OF_TILE_TYPES));
}

void Hyde::buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain, bool slowTile, bool ronin,
                                 bool ship1A, bool ship1B, bool ship2, bool pieceExchange) {
  const DecisionTree::NodeFactory::SelectorFactoryPtr selectorFactory(
      new ZUtilities::BasicZWeightedSelectorFactory1<ZUtilities::ZWeightedBiasedSelector, float>(
          SEARCH_BIAS));
  DecisionTree::buildLevelChain<DecisionTree::BasicPieceExchangeNode, DecisionTree::BasicSlowTileNode,
                                DecisionTree::BasicRoninNode, DecisionTree::BasicShipNode>(
      chain, &opinion(), selectorFactory, slowTile, ronin, ship1A, ship1B, ship2, pieceExchange);
}

} // namespace TavrelAI
