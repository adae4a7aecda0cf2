/*
 * Draws turns from a tree that grows as it is walked. At each level addMovesToTurn picks a live
 * branch, adds its move to the turn, makes the missing child from the turn as it then stands, and
 * descends. On the way back, exhausted children are deleted and their slots pointed at the shared
 * sentinel, until the root itself is explored. The factory chain must be linked before the first
 * draw, because a node takes its next factory when it is made.
 */
#include "ai/DecisionTree.h"

#include "foundation/ZDebug.h"
#include "foundation/ZException.h"

namespace TavrelAI {
namespace DecisionTree {

namespace {

// The self-check reports a broken condition through the debug hook and fails.
bool fails() {
  ZDebug::reportsSuppressed();
  return false;
}

} // namespace

SentinalNode gSentinalNode;
// The last level is recognised by this object's address, so its nodes must point here and not at
// another instance.
const SentinalNodeFactory gSentinalNodeFactory;

// ---------------------------------------------------------------------------
// Node, SentinalNode

Node::Node() : mExplored(false), mDynamicallyAllocated(true), mSentinal(false) {}

Node::~Node() = default;

SentinalNode::SentinalNode() {
  mExplored = true;
  mDynamicallyAllocated = false;
  mSentinal = true;
}

SentinalNode::~SentinalNode() = default;

void SentinalNode::addMovesToTurn(CompressedTurnAnalyzer&) {
  Z_THROW(ZTypes::ZException, "attempt to have the SentinalNode make a move");
}

bool SentinalNode::internallyConsistent() const {
  return true;
}

// ---------------------------------------------------------------------------
// Factories

NodeFactoryInterface::~NodeFactoryInterface() = default;

std::unique_ptr<Node> SentinalNodeFactory::newNode(const CompressedTurnAnalyzer&) const {
  return std::unique_ptr<Node>();
}

NodeFactory::NodeFactory(const Opinion* opinion, const SelectorFactoryPtr& selectorFactory,
                         std::unique_ptr<NodeFactory> next)
    : mOpinion(opinion), mSelectorFactory(selectorFactory), mNext(std::move(next)) {}

// The members go in reverse order: the next factory, then this one's share of
// the selector factory.
NodeFactory::~NodeFactory() = default;

const NodeFactoryInterface* NodeFactory::nextForNodes() const {
  if (mNext) {
    return mNext.get();
  }
  return &gSentinalNodeFactory;
}

std::unique_ptr<Node> NodeFactory::newNode(const CompressedTurnAnalyzer& turn) const {
  std::unique_ptr<BranchingNode> node = makeNode(turn);
  if (!node) {
    Z_THROW(ZTypes::ZException, "null BranchingNode*; memory allocation failed?");
  }
  // The moves are enumerated here and not in the constructor, because addMoves is virtual and its
  // override cannot be reached until the derived object is complete.
  node->initialize();
  return std::unique_ptr<Node>(node.release());
}

void prependFactory(std::unique_ptr<NodeFactory>& chain, std::unique_ptr<NodeFactory> factory) {
  if (!factory) {
    Z_THROW(ZTypes::ZBadParameterException, "null NodeFactory*; memory allocation failed?");
  }
  if (chain) {
    factory->setNext(std::move(chain));
  }
  chain = std::move(factory);
}

// ---------------------------------------------------------------------------
// BranchingNode

BranchingNode::BranchingNode(const NodeFactoryInterface* nextFactory, const Opinion* opinion,
                             const CompressedTurnAnalyzer& turn, const SelectorFactoryPtr& selectorFactory)
    : mOpinion(opinion), mTurnRecord(turn), mTurn(&turn), mNextFactory(nextFactory), mLiveCount(0),
      mSelector(selectorFactory->create()) {}

BranchingNode::~BranchingNode() {
  for (Node* child : mChildren) {
    if (child != nullptr && child->isDynamicallyAllocated()) {
      delete child;
    }
  }
}

void BranchingNode::initialize() {
  // The turn is borrowed: it goes on changing once the node is made.
  struct Release {
    // Held by reference, so the node's own pointer is cleared on leaving the scope, even when
    // addMoves throws.
    const CompressedTurnAnalyzer*& mTurn;
    ~Release() { mTurn = nullptr; }
  } release{mTurn};
  addMoves();
}

const CompressedTurnAnalyzer& BranchingNode::turn() const {
  if (mTurn == nullptr) {
    Z_THROW(ZTypes::ZException, "the turn of a node is read only while its moves are enumerated");
  }
  return *mTurn;
}

// Runs once per node, since the live count is added to and not reset. Weights {0, 3, 5} give three
// null slots and a live count of 2; weights that are all 0 make the node explored from the start.
void BranchingNode::setMoveWeights(const std::vector<ZTypes::ZULong>& weights) {
  mChildren.assign(weights.size(), nullptr);
  for (const ZTypes::ZULong weight : weights) {
    mLiveCount += weight != 0 ? 1 : 0;
  }
  mSelector->setWeights(weights);
  if (mLiveCount == 0) {
    mExplored = true;
  }
}

bool BranchingNode::addWeight(ZTypes::ZULong weight, std::vector<ZTypes::ZULong>& weights) const {
  if (weight < mMinimumWeight) {
    weight = mMinimumWeight;
  }
  if (weight == 0) {
    return false;
  }
  weights.push_back(weight);
  return true;
}

bool BranchingNode::isLastLevel() const {
  return mNextFactory == &gSentinalNodeFactory;
}

ZTypes::ZULong BranchingNode::branchWeight(unsigned index) const {
  return mSelector->getWeight(index);
}

// Takes a branch out of play for good. The branch must still be live, as a second call would lower
// the live count again.
void BranchingNode::retire(unsigned index) {
  Node*& slot = mChildren[index];
  if (slot != nullptr && slot->isDynamicallyAllocated()) {
    delete slot;
  }
  slot = &gSentinalNode;
  mSelector->zeroWeight(index);
  --mLiveCount;
}

void BranchingNode::addMovesToTurn(CompressedTurnAnalyzer& turn) {
  const unsigned index = (*mSelector)();
  // The move goes in before a child is made, because the child copies this turn as its record and
  // enumerates its own moves from it.
  indexToMove(index, turn);
  if (mChildren[index] == nullptr) {
    if (isLastLevel()) {
      retire(index);
    } else {
      std::unique_ptr<Node> child = mNextFactory->newNode(turn);
      if (!child || child->isExplored()) {
        // The next level has no move here: the path ends with this move.
        retire(index);
      } else {
        mChildren[index] = child.release();
      }
    }
  }
  // Read only after the step above, which may have put the sentinel here; the path then ends at
  // this node.
  Node* const child = mChildren[index];
  if (!child->isSentinal()) {
    child->addMovesToTurn(turn);
    if (child->isExplored()) {
      retire(index);
    }
  }
  if (mLiveCount == 0) {
    mExplored = true;
  }
}

// Checks this node alone and does not descend. The sizes are compared before the loop, which uses
// one index for both children and selector.
bool BranchingNode::internallyConsistent() const {
  if (mExplored != (mLiveCount == 0)) {
    return fails();
  }
  if (mSentinal && (!mExplored || mDynamicallyAllocated)) {
    return fails();
  }
  if (!mTurnRecord.internallyConsistent()) {
    return fails();
  }
  if (mLiveCount > mChildren.size()) {
    return fails();
  }
  if (mChildren.size() != mSelector->size()) {
    return fails();
  }
  ZTypes::ZULong live = 0;
  for (unsigned i = 0; i < mChildren.size(); ++i) {
    const Node* const child = mChildren[i];
    const ZTypes::ZULong weight = mSelector->getWeight(i);
    // An undrawn branch may weigh 0, as branch 0 does when the level must move; it is then just
    // not counted as live.
    if (child == nullptr || !child->isExplored()) {
      live += weight != 0 ? 1 : 0;
    } else if (weight != 0) {
      return fails();
    }
  }
  if (live != mLiveCount) {
    return fails();
  }
  return true;
}

// With 5 moves of weight 1 and 20 empty hexes the answer is 100, against 5 for the moves together.
// With moves but no empty hex it is 0, which leaves the skip branch dead from the start.
ZTypes::ZULong emptyLandSkipWeight(ZTypes::ZULong moveWeightSum, const CompressedTurnAnalyzer& turn) {
  if (moveWeightSum == 0) {
    return 1;
  }
  return moveWeightSum * turn.analyzer().numEmptyLands();
}

} // namespace DecisionTree
} // namespace TavrelAI
