#pragma once
// Hands out the candidate turns of one search, one per call, from its own
// decision tree: each candidate is one untried path from the root down,
// starting from the empty turn. A generator serves one search and is then
// thrown away.

#include <memory>

#include "ai/CompressedTurnAnalyzer.h"
#include "ai/DecisionTree.h"
#include "ai/GameStateAnalyzer.h"

namespace TavrelAI {

class TurnGenerator {
public:
  // Takes the chain over (the argument is left empty) and makes the root from
  // the empty turn; an empty chain gives no root.
  TurnGenerator(std::unique_ptr<DecisionTree::NodeFactory>& chain, const GameStateAnalyzer& analyzer);
  TurnGenerator(const TurnGenerator&) = delete;
  TurnGenerator& operator=(const TurnGenerator&) = delete;
  ~TurnGenerator();

  // The next candidate, closed; valid until the next call. Without a root
  // it is the skipped turn; otherwise call it only while hasMoreTurns holds.
  CompressedTurnAnalyzer& newTurn();
  bool hasMoreTurns() const;

  // Null when the chain was empty.
  const DecisionTree::Node* root() const { return mRoot.get(); }

private:
  CompressedTurnAnalyzer mTurn;
  std::unique_ptr<DecisionTree::NodeFactory> mChain;
  // Declared last, so the tree goes before the factories its nodes point at.
  std::unique_ptr<DecisionTree::Node> mRoot;
};

} // namespace TavrelAI
