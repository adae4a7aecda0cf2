#include "ai/TurnGenerator.h"

namespace TavrelAI {

TurnGenerator::TurnGenerator(std::unique_ptr<DecisionTree::NodeFactory>& chain,
                             const GameStateAnalyzer& analyzer)
    : mTurn(analyzer), mChain(std::move(chain)) {
  if (mChain) {
    // The root's moves are valued against the unchanged board.
    mRoot = mChain->newNode(mTurn);
  }
}

TurnGenerator::~TurnGenerator() {
  mRoot.reset();
}

CompressedTurnAnalyzer& TurnGenerator::newTurn() {
  // A turn that only ended its ship placement (stage 10) holds no move but
  // must still go back to stage 0 before the next path is added.
  if (mTurn.stage() != CompressedTurn::EMPTY_STAGE) {
    mTurn.reset();
  }
  if (mRoot) {
    mRoot->addMovesToTurn(mTurn);
  }
  mTurn.finish();
  return mTurn;
}

bool TurnGenerator::hasMoreTurns() const {
  return mRoot && !mRoot->isExplored();
}

} // namespace TavrelAI
