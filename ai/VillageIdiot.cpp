/*
 * Supplies the node kinds and the weighted random selector from which the decision tree of a
 * one-candidate player is built.
 */
#include "ai/VillageIdiot.h"

#include "ai/BasicShipNode.h"
#include "ai/BasicSlowTileNode.h"
#include "ai/DumbPieceExchangeNode.h"
#include "ai/DumbRoninNode.h"
#include "ai/NodeFactoryChain.h"
#include "foundation/ZWeightedRandomGenerator.h"
#include "foundation/ZWeightedSelectorFactory.h"

namespace TavrelAI {

VillageIdiot::VillageIdiot(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion)
    : SingleScenario(state, opinion, 0.0f) {}

VillageIdiot::~VillageIdiot() = default;

void VillageIdiot::buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain, bool slowTile,
                                         bool ronin, bool ship1A, bool ship1B, bool ship2,
                                         bool pieceExchange) {
  const DecisionTree::NodeFactory::SelectorFactoryPtr selectorFactory(
      new ZUtilities::BasicZWeightedSelectorFactory<ZUtilities::ZWeightedRandomGenerator>());
  // The node kinds run piece exchange, slow tile, ronin, ship, but the flags start with slowTile
  // and end with pieceExchange. All six flags are bool, so two swapped ones would still compile.
  DecisionTree::buildLevelChain<DecisionTree::DumbPieceExchangeNode, DecisionTree::BasicSlowTileNode,
                                DecisionTree::DumbRoninNode, DecisionTree::BasicShipNode>(
      chain, &opinion(), selectorFactory, slowTile, ronin, ship1A, ship1B, ship2, pieceExchange);
}

} // namespace TavrelAI
