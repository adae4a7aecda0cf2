#pragma once
// The decision tree of a computer player's turn search. Its levels are the
// parts of a turn in their fixed order (piece exchange, slow tile, ronin, one
// level per ship in the hand); each level is a node with one branch per move
// of that part, branch 0 leaving the part out (for ships: ending ship
// placement). A draw walks from the root to a leaf, choosing one live branch
// per node with the node's weighted selector and adding its move to the turn
// under construction. Nodes are made when their branch is first drawn, and a
// branch whose subtree has no untried path left is retired, so no complete
// path is drawn twice and the search ends when the root is explored.
//
// A chain of node factories, one per level, makes the nodes; the last level's
// factory points at the sentinel factory.

#include <boost/shared_ptr.hpp>
#include <memory>
#include <vector>

#include "ai/CompressedTurnAnalyzer.h"
#include "foundation/ZIntegers.h"
#include "foundation/ZWeightedSelector.h"
#include "foundation/ZWeightedSelectorFactory.h"

namespace TavrelAI {

class Opinion;

namespace DecisionTree {

class Node {
public:
  Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  // Adds the moves of one untried path from this node down to the turn.
  virtual void addMovesToTurn(CompressedTurnAnalyzer& turn) = 0;
  virtual bool internallyConsistent() const = 0;

  // No untried path is left below the node.
  bool isExplored() const { return mExplored; }
  // Made with new and deleted by the node that holds it.
  bool isDynamicallyAllocated() const { return mDynamicallyAllocated; }
  bool isSentinal() const { return mSentinal; }

protected:
  bool mExplored;
  bool mDynamicallyAllocated;
  bool mSentinal;
};

// Stands in every child slot whose branch is retired; there is one, and no
// node deletes it.
class SentinalNode : public Node {
public:
  SentinalNode();
  ~SentinalNode() override;

  // Throws: a retired branch is never drawn.
  void addMovesToTurn(CompressedTurnAnalyzer& turn) override;
  bool internallyConsistent() const override;
};

extern SentinalNode gSentinalNode;

class NodeFactoryInterface {
public:
  NodeFactoryInterface() = default;
  NodeFactoryInterface(const NodeFactoryInterface&) = delete;
  NodeFactoryInterface& operator=(const NodeFactoryInterface&) = delete;
  virtual ~NodeFactoryInterface();

  // The level's node for the turn as it stands, its moves enumerated.
  virtual std::unique_ptr<Node> newNode(const CompressedTurnAnalyzer& turn) const = 0;
};

// Marks the end of a chain: it makes no node.
class SentinalNodeFactory : public NodeFactoryInterface {
public:
  std::unique_ptr<Node> newNode(const CompressedTurnAnalyzer& turn) const override;
};

extern const SentinalNodeFactory gSentinalNodeFactory;

class BranchingNode : public Node {
public:
  typedef boost::shared_ptr<ZUtilities::ZWeightedSelectorFactory> SelectorFactoryPtr;

  // The turn as it stands, with the moves of every level above. The node
  // keeps its record; the turn itself it reads only until initialize has
  // enumerated the moves, so it must stay unchanged until then.
  BranchingNode(const NodeFactoryInterface* nextFactory, const Opinion* opinion,
                const CompressedTurnAnalyzer& turn, const SelectorFactoryPtr& selectorFactory);
  ~BranchingNode() override;

  void addMovesToTurn(CompressedTurnAnalyzer& turn) override;
  bool internallyConsistent() const override;

  // Adds the move of branch index to the turn under construction.
  virtual void indexToMove(unsigned index, CompressedTurnAnalyzer& turn) const = 0;
  // Enumerates the level's moves from the node's own turn and hands one
  // weight per branch, branch 0 first, to setMoveWeights.
  virtual void addMoves() = 0;

  // Called once, by the factory that made the node; afterwards the node no
  // longer reads the turn it was made from.
  void initialize();
  void setMoveWeights(const std::vector<ZTypes::ZULong>& weights);
  // The next level's factory is the sentinel factory.
  bool isLastLevel() const;
  ZTypes::ZULong numUnexploredChildren() const { return mLiveCount; }
  unsigned numBranches() const { return static_cast<unsigned>(mChildren.size()); }
  // The selector's weight of a branch (0 once it is retired).
  ZTypes::ZULong branchWeight(unsigned index) const;
  // Null until the branch is first drawn, the sentinel once it is retired.
  const Node* child(unsigned index) const { return mChildren.at(index); }
  // The moves of the levels above, as the node was made.
  const CompressedTurn& turnRecord() const { return mTurnRecord; }
  const ZUtilities::ZWeightedSelector& selector() const { return *mSelector; }

protected:
  const Opinion& opinion() const { return *mOpinion; }
  // The turn the node was made from, for the enumeration and the weights;
  // once initialize is over it throws.
  const CompressedTurnAnalyzer& turn() const;

  // The weights of a level whose branch 0 leaves its part out. enumerate(weights)
  // offers each move's weight to addWeight and answers the sum of those it kept.
  // When the level must move and no move weighs anything, the moves are enumerated
  // again, every weight raised to at least 1. Branch 0 then weighs 0 when the level
  // must move, else skipWeight(sum).
  template <class Enumerate, class SkipWeight>
  std::vector<ZTypes::ZULong> weighMoves(bool mustMove, Enumerate enumerate, SkipWeight skipWeight) {
    std::vector<ZTypes::ZULong> weights(1, 1);
    ZTypes::ZULong sum = enumerate(weights);
    if (sum == 0 && mustMove) {
      mMinimumWeight = 1;
      sum = enumerate(weights);
    }
    weights[0] = mustMove ? 0 : skipWeight(sum);
    return weights;
  }
  // Appends the move's weight, raised to the level's minimum, and answers true;
  // a weight that stays 0 leaves the move out and answers false.
  bool addWeight(ZTypes::ZULong weight, std::vector<ZTypes::ZULong>& weights) const;

private:
  void retire(unsigned index);

  const Opinion* mOpinion;
  // A full copy of the turn with its analysis would cost more than the
  // enumeration itself; the moves alone are kept.
  CompressedTurn mTurnRecord;
  const CompressedTurnAnalyzer* mTurn;
  const NodeFactoryInterface* mNextFactory;
  std::vector<Node*> mChildren;
  ZTypes::ZULong mLiveCount;
  std::unique_ptr<ZUtilities::ZWeightedSelector> mSelector;
  ZTypes::ZULong mMinimumWeight = 0;
};

// The skip weight of a level whose moves all weigh the same: 1 without moves, else
// the moves' weight times the empty land hexes, so the emptier the land, the likelier
// the part stays in the hand.
ZTypes::ZULong emptyLandSkipWeight(ZTypes::ZULong moveWeightSum, const CompressedTurnAnalyzer& turn);

// One level of the chain. Each node kind's factory makes its kind.
class NodeFactory : public NodeFactoryInterface {
public:
  typedef BranchingNode::SelectorFactoryPtr SelectorFactoryPtr;

  NodeFactory(const Opinion* opinion, const SelectorFactoryPtr& selectorFactory,
              std::unique_ptr<NodeFactory> next);
  ~NodeFactory() override;

  std::unique_ptr<Node> newNode(const CompressedTurnAnalyzer& turn) const override;

  // The next level's factory; null for the last level.
  const NodeFactory* next() const { return mNext.get(); }
  const SelectorFactoryPtr& selectorFactory() const { return mSelectorFactory; }
  // Replaces (and deletes) the next factory held.
  void setNext(std::unique_ptr<NodeFactory> next) { mNext = std::move(next); }

protected:
  virtual std::unique_ptr<BranchingNode> makeNode(const CompressedTurnAnalyzer& turn) const = 0;
  // What a node made here points at: the next factory, or the sentinel
  // factory on the last level.
  const NodeFactoryInterface* nextForNodes() const;

  const Opinion* mOpinion;
  SelectorFactoryPtr mSelectorFactory;

private:
  std::unique_ptr<NodeFactory> mNext;
};

// Puts a new factory in front of the chain, so chains are built from the last
// level to the first. A null factory throws.
void prependFactory(std::unique_ptr<NodeFactory>& chain, std::unique_ptr<NodeFactory> factory);

} // namespace DecisionTree
} // namespace TavrelAI
