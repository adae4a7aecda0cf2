/*
 * Supplies a single-scenario player with its chain of node factories: the basic node kind for each
 * part of a turn, with branches drawn by a biased weighted selector.
 */
#include "ai/Dexter.h"

#include "ai/BasicPieceExchangeNode.h"
#include "ai/BasicRoninNode.h"
#include "ai/BasicShipNode.h"
#include "ai/BasicSlowTileNode.h"
#include "ai/NodeFactoryChain.h"
#include "foundation/ZWeightedBiasedSelector.h"
#include "foundation/ZWeightedSelectorFactory.h"

namespace TavrelAI {

Dexter::Dexter(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion)
    : SingleScenario(state, opinion, 0.0f) {}

Dexter::~Dexter() = default;

void Dexter::buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain, bool slowTile,
                                   bool ronin, bool ship1A, bool ship1B, bool ship2, bool pieceExchange) {
  // One selector factory serves the levels of the chain through a shared pointer; each node calls
  // create on it for a selector of its own.
  const DecisionTree::NodeFactory::SelectorFactoryPtr selectorFactory(
      new ZUtilities::BasicZWeightedSelectorFactory<ZUtilities::ZWeightedBiasedSelector>());
  DecisionTree::buildLevelChain<DecisionTree::BasicPieceExchangeNode, DecisionTree::BasicSlowTileNode,
                                DecisionTree::BasicRoninNode, DecisionTree::BasicShipNode>(
      chain, &opinion(), selectorFactory, slowTile, ronin, ship1A, ship1B, ship2, pieceExchange);
}

} // namespace TavrelAI
