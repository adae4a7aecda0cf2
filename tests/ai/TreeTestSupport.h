#pragma once
// A decision tree whose levels a test writes: level k's branch i (i >= 1)
// places that level's tile on hex i - 1 (a buddha2, the ronin from land 10
// on, or ship1A on water), branch 0 leaves the level out, and the weights
// are a function of the turn as it stands when the level's node is made.
// The board is the built-in two-player board in game play, with those three
// tiles in the hand of player 0, who moves.

#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/CompressedTurnAnalyzer.h"
#include "ai/DecisionTree.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/TurnGenerator.h"
#include "foundation/ZWeightedRandomGenerator.h"
#include "foundation/ZWeightedSelectorFactory.h"

namespace AITestSupport {

using TavrelAI::DecisionTree::BranchingNode;
using TavrelAI::DecisionTree::NodeFactory;

enum class LevelKind { slowTile, ronin, ship };
typedef std::function<std::vector<ZTypes::ZULong>(const TavrelAI::CompressedTurnAnalyzer&)> LevelWeights;

struct Level {
  LevelKind mKind;
  LevelWeights mWeights;
};

inline LevelWeights fixedWeights(std::vector<ZTypes::ZULong> weights) {
  return [weights](const TavrelAI::CompressedTurnAnalyzer&) { return weights; };
}

constexpr int FIRST_RONIN_LAND = 10;

inline void addLevelMove(LevelKind kind, unsigned index, TavrelAI::CompressedTurnAnalyzer& turn) {
  if (index == 0) {
    if (kind == LevelKind::ship) {
      turn.endShipPlacement();
    }
    return;
  }
  const int hex = static_cast<int>(index) - 1;
  switch (kind) {
  case LevelKind::slowTile:
    turn.addLandTilePlacement(Tavrel::TileType::buddha2, Tavrel::LandID(hex));
    break;
  case LevelKind::ronin:
    turn.addRoninTilePlacement(Tavrel::LandID(FIRST_RONIN_LAND + hex));
    break;
  case LevelKind::ship:
    turn.addShipTilePlacement(Tavrel::TileType::ship1A, Tavrel::WaterID(hex));
    break;
  }
}

class LevelNode : public BranchingNode {
public:
  LevelNode(const TavrelAI::DecisionTree::NodeFactoryInterface* next, const TavrelAI::Opinion* opinion,
            const TavrelAI::CompressedTurnAnalyzer& turn, const SelectorFactoryPtr& selectors,
            const Level* level)
      : BranchingNode(next, opinion, turn, selectors), mLevel(level) {}

  void indexToMove(unsigned index, TavrelAI::CompressedTurnAnalyzer& turn) const override {
    addLevelMove(mLevel->mKind, index, turn);
  }
  void addMoves() override { setMoveWeights(mLevel->mWeights(turn())); }

private:
  const Level* mLevel;
};

class LevelFactory : public NodeFactory {
public:
  LevelFactory(Level level, const SelectorFactoryPtr& selectors)
      : NodeFactory(nullptr, selectors, std::unique_ptr<NodeFactory>()), mLevel(std::move(level)) {}

protected:
  std::unique_ptr<BranchingNode> makeNode(const TavrelAI::CompressedTurnAnalyzer& turn) const override {
    return std::unique_ptr<BranchingNode>(
        new LevelNode(nextForNodes(), mOpinion, turn, mSelectorFactory, &mLevel));
  }

private:
  Level mLevel;
};

// A turn by what it holds: the slow tile's, the ronin's and the first ship's
// hexes (-1 for none).
typedef std::tuple<int, int, int> TurnKey;
inline TurnKey keyOf(const TavrelAI::CompressedTurn& turn) {
  return TurnKey(turn.slowTileLocation()(), turn.roninLocation()(), turn.ship1TileLocation()());
}

struct ScriptedTree {
  explicit ScriptedTree(std::vector<Level> levels)
      : mBoard(defaultGame()), mAnalyzer(prepared(*mBoard), 0.0f), mLevels(std::move(levels)) {}

  static const Tavrel::BasicGameState& prepared(Board& board) {
    board.draw(P0, {Tavrel::TileType::buddha2, Tavrel::TileType::ronin, Tavrel::TileType::ship1A});
    return board.state;
  }

  // Draws proportional to the weights.
  static NodeFactory::SelectorFactoryPtr chainSelectors() {
    return NodeFactory::SelectorFactoryPtr(
        new ZUtilities::BasicZWeightedSelectorFactory<ZUtilities::ZWeightedRandomGenerator>());
  }

  // The chain of the levels, built from the last to the first.
  std::unique_ptr<NodeFactory> chain() const {
    const NodeFactory::SelectorFactoryPtr selectors = chainSelectors();
    std::unique_ptr<NodeFactory> built;
    for (auto level = mLevels.rbegin(); level != mLevels.rend(); ++level) {
      TavrelAI::DecisionTree::prependFactory(
          built, std::unique_ptr<NodeFactory>(new LevelFactory(*level, selectors)));
    }
    return built;
  }

  std::unique_ptr<TavrelAI::TurnGenerator> generator() const {
    std::unique_ptr<NodeFactory> levels = chain();
    return std::unique_ptr<TavrelAI::TurnGenerator>(new TavrelAI::TurnGenerator(levels, mAnalyzer));
  }

  // The number of different paths the tree holds, by walking every branch
  // of non-zero weight the way a draw would.
  int countPaths() const { return countPaths(0, TavrelAI::CompressedTurnAnalyzer(mAnalyzer)); }

  std::unique_ptr<Board> mBoard;
  TavrelAI::GameStateAnalyzer mAnalyzer;
  std::vector<Level> mLevels;

private:
  int countPaths(std::size_t level, const TavrelAI::CompressedTurnAnalyzer& turn) const {
    const std::vector<ZTypes::ZULong> weights = mLevels[level].mWeights(turn);
    int paths = 0;
    for (unsigned i = 0; i < weights.size(); ++i) {
      if (weights[i] == 0) {
        continue;
      }
      TavrelAI::CompressedTurnAnalyzer next(turn);
      addLevelMove(mLevels[level].mKind, i, next);
      if (level + 1 == mLevels.size()) {
        ++paths;
        continue;
      }
      // A level below with no move ends the path here.
      const int below = countPaths(level + 1, next);
      paths += below == 0 ? 1 : below;
    }
    return paths;
  }
};

// Every branching node of the tree below node, node included.
inline void collectNodes(const TavrelAI::DecisionTree::Node* node, std::vector<const BranchingNode*>& nodes) {
  const BranchingNode* const branching = dynamic_cast<const BranchingNode*>(node);
  if (branching == nullptr) {
    return;
  }
  nodes.push_back(branching);
  for (unsigned i = 0; i < branching->numBranches(); ++i) {
    collectNodes(branching->child(i), nodes);
  }
}

} // namespace AITestSupport
