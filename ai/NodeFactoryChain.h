#pragma once
// The level chain of a personality's decision tree, the same for all four:
// from the root down the piece exchange, the slow tile, the ronin and one
// ship level per ship of the hand, each level only when the hand holds its
// tiles. The personalities differ in the node kinds and the selector factory.

#include <memory>

#include "ai/BasicNodeFactory.h"
#include "ai/DecisionTree.h"

namespace TavrelAI {
namespace DecisionTree {

template <class Kind>
void prependLevel(std::unique_ptr<NodeFactory>& chain, const Opinion* opinion,
                  const NodeFactory::SelectorFactoryPtr& selectorFactory, bool wanted) {
  if (wanted) {
    prependFactory(chain, std::unique_ptr<NodeFactory>(new BasicNodeFactory<Kind>(opinion, selectorFactory)));
  }
}

template <class PieceExchangeKind, class SlowTileKind, class RoninKind, class ShipKind>
void buildLevelChain(std::unique_ptr<NodeFactory>& chain, const Opinion* opinion,
                     const NodeFactory::SelectorFactoryPtr& selectorFactory, bool slowTile, bool ronin,
                     bool ship1A, bool ship1B, bool ship2, bool pieceExchange) {
  // Each level goes in front of the ones made before: the last level first.
  std::unique_ptr<NodeFactory> built;
  prependLevel<ShipKind>(built, opinion, selectorFactory, ship2);
  prependLevel<ShipKind>(built, opinion, selectorFactory, ship1B);
  prependLevel<ShipKind>(built, opinion, selectorFactory, ship1A);
  prependLevel<RoninKind>(built, opinion, selectorFactory, ronin);
  prependLevel<SlowTileKind>(built, opinion, selectorFactory, slowTile);
  prependLevel<PieceExchangeKind>(built, opinion, selectorFactory, pieceExchange);
  chain = std::move(built);
}

} // namespace DecisionTree
} // namespace TavrelAI
