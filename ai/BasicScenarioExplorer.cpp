/*
 * Provides the two things a search needs from this personality: the chain of level factories for
 * its decision tree and the value of a candidate turn. Both rest on the same Opinion, which weighs
 * the single moves in the nodes and then rates the whole turn.
 */
#include "ai/BasicScenarioExplorer.h"

#include "ai/BasicPieceExchangeNode.h"
#include "ai/BasicRoninNode.h"
#include "ai/BasicShipNode.h"
#include "ai/BasicSlowTileNode.h"
#include "ai/NodeFactoryChain.h"
#include "foundation/ZWeightedBiasedSelector.h"
#include "foundation/ZWeightedSelectorFactory.h"

namespace TavrelAI {

BasicScenarioExplorer::~BasicScenarioExplorer() = default;

void BasicScenarioExplorer::buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain,
                                                  bool slowTile, bool ronin, bool ship1A, bool ship1B,
                                                  bool ship2, bool pieceExchange) {
  const DecisionTree::NodeFactory::SelectorFactoryPtr selectorFactory(
      new ZUtilities::BasicZWeightedSelectorFactory1<ZUtilities::ZWeightedBiasedSelector, float>(
          SEARCH_BIAS));
  // The levels receive the address of this personality's Opinion, not a copy, so the chain must
  // not be used once that Opinion is gone.
  DecisionTree::buildLevelChain<DecisionTree::BasicPieceExchangeNode, DecisionTree::BasicSlowTileNode,
                                DecisionTree::BasicRoninNode, DecisionTree::BasicShipNode>(
      chain, &opinion(), selectorFactory, slowTile, ronin, ship1A, ship1B, ship2, pieceExchange);
}

AIPersonality::Evaluation BasicScenarioExplorer::evaluate(CompressedTurnAnalyzer& candidate) {
  return Evaluation{opinion().valueOfTurn(candidate), false};
}

} // namespace TavrelAI
