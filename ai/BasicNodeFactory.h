#pragma once
// The level factory of one node kind X: each node it makes is an X pointing
// at the next level's factory (or the sentinel factory), the personality's
// Opinion and the selector factory shared by the whole chain.

#include <memory>
#include <type_traits>

#include "ai/BasicShipNode.h"
#include "ai/DecisionTree.h"

namespace TavrelAI {
namespace DecisionTree {

// The skip scale of the ships' Opinion-based weights.
inline constexpr ZTypes::ZULong SHIP_SKIP_SCALE = 4;

template <class X> class BasicNodeFactory : public NodeFactory {
public:
  BasicNodeFactory(const Opinion* opinion, const SelectorFactoryPtr& selectorFactory,
                   std::unique_ptr<NodeFactory> next = std::unique_ptr<NodeFactory>())
      : NodeFactory(opinion, selectorFactory, std::move(next)) {}

protected:
  std::unique_ptr<BranchingNode> makeNode(const CompressedTurnAnalyzer& turn) const override {
    std::unique_ptr<X> node(new X(nextForNodes(), mOpinion, turn, mSelectorFactory));
    if constexpr (std::is_base_of<BasicShipNode, X>::value) {
      node->setSkipScale(SHIP_SKIP_SCALE);
    }
    return std::unique_ptr<BranchingNode>(node.release());
  }
};

} // namespace DecisionTree
} // namespace TavrelAI
