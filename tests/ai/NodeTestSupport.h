#pragma once
// Making single decision-tree nodes for the move-node and weight tests, and
// move nodes whose weights come from a script, so that the enumeration and
// the skip rules can be seen apart from any valuation.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/BasicNodeFactory.h"
#include "ai/BasicRoninNode.h"
#include "ai/CityPowerState.h"
#include "ai/CompressedTurnAnalyzer.h"
#include "ai/DecisionTree.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/Opinion.h"
#include "ai/PieceExchangeNode.h"
#include "ai/RoninNode.h"
#include "ai/ShipNode.h"
#include "ai/SlowTileNode.h"
#include "foundation/ZWeightedRandomGenerator.h"
#include "foundation/ZWeightedSelectorFactory.h"
#include "model/GameConfiguration.h"
#include "model/TavrelTypes.h"

namespace AITestSupport {

using TavrelAI::CompressedTurnAnalyzer;
using TavrelAI::Opinion;
using TavrelAI::DecisionTree::BranchingNode;
using TavrelAI::DecisionTree::NodeFactory;

inline NodeFactory::SelectorFactoryPtr proportionalSelectors() {
  return NodeFactory::SelectorFactoryPtr(
      new ZUtilities::BasicZWeightedSelectorFactory<ZUtilities::ZWeightedRandomGenerator>());
}

// A level below the node, so that the node is not the last level; it is
// never asked for a node here.
inline const NodeFactory& someNextLevel() {
  static const TavrelAI::DecisionTree::BasicNodeFactory<TavrelAI::DecisionTree::BasicRoninNode> level(
      nullptr, proportionalSelectors());
  return level;
}

// A node of kind X made on the turn as it stands: the last level of its tree
// unless told otherwise. prepare runs before the moves are enumerated.
template <class X>
std::unique_ptr<X> makeNode(const CompressedTurnAnalyzer& turn, bool lastLevel = true,
                            const Opinion* opinion = nullptr,
                            const std::function<void(X&)>& prepare = std::function<void(X&)>()) {
  const TavrelAI::DecisionTree::NodeFactoryInterface* next =
      lastLevel ? static_cast<const TavrelAI::DecisionTree::NodeFactoryInterface*>(
                      &TavrelAI::DecisionTree::gSentinalNodeFactory)
                : &someNextLevel();
  std::unique_ptr<X> node(new X(next, opinion, turn, proportionalSelectors()));
  if (prepare) {
    prepare(*node);
  }
  node->initialize();
  return node;
}

// A node of kind X on the turn whose moves are not enumerated, so that its
// weight operations can be asked directly while the turn lives.
template <class X>
std::unique_ptr<X> unenumeratedNode(const CompressedTurnAnalyzer& turn, const Opinion* opinion) {
  return std::unique_ptr<X>(
      new X(&TavrelAI::DecisionTree::gSentinalNodeFactory, opinion, turn, proportionalSelectors()));
}

// An Opinion whose valuations a test gives.
class ScriptedOpinion : public Opinion {
public:
  explicit ScriptedOpinion(const Tavrel::GameConfiguration& configuration) : Opinion(configuration) {}

  float valueOfPlacement(Tavrel::Tile tile, Tavrel::LandID land, const CompressedTurnAnalyzer&,
                         bool exchange) const override {
    return mPlacement(tile, land, exchange);
  }
  float valueOfTile(Tavrel::TileType type, const TavrelAI::GameStateAnalyzer&) const override {
    return mTile(type);
  }
  float valueOfPlayerPower(const TavrelAI::CityPowerState& state, Tavrel::PlayerID player,
                           Tavrel::Piece piece, float progress) const override {
    mProgressSeen.push_back(progress);
    return mPower(state, player, piece);
  }

  std::function<float(Tavrel::Tile, Tavrel::LandID, bool)> mPlacement = [](Tavrel::Tile, Tavrel::LandID,
                                                                           bool) { return 0.0f; };
  std::function<float(Tavrel::TileType)> mTile = [](Tavrel::TileType) { return 1.0f; };
  std::function<float(const TavrelAI::CityPowerState&, Tavrel::PlayerID, Tavrel::Piece)> mPower =
      [](const TavrelAI::CityPowerState&, Tavrel::PlayerID, Tavrel::Piece) { return 0.0f; };
  mutable std::vector<float> mProgressSeen;
};

// The weights of a node's branches, branch 0 first.
inline std::vector<ZTypes::ZULong> branchWeights(const BranchingNode& node) {
  std::vector<ZTypes::ZULong> weights;
  for (unsigned i = 0; i < node.numBranches(); ++i) {
    weights.push_back(node.branchWeight(i));
  }
  return weights;
}

// Move nodes whose weights a test gives: every move weighs moveWeight (1
// unless set), and the skip skipWeight of the sum the node passes, which is
// kept.
struct WeightScript {
  ZTypes::ZULong mMoveWeight = 1;
  ZTypes::ZULong mSkipWeight = 7;
  mutable std::vector<ZTypes::ZULong> mSumsSeen;
};

// A level whose skip weighs the script's skip weight, keeping the sums it is
// asked with.
template <class Level> class ScriptedSkip : public Level {
public:
  using Level::Level;
  ZTypes::ZULong skipWeight(ZTypes::ZULong sum) const override {
    mScript.mSumsSeen.push_back(sum);
    return mScript.mSkipWeight;
  }
  WeightScript mScript;
};

class ScriptedShipNode : public ScriptedSkip<TavrelAI::DecisionTree::ShipNode> {
public:
  using ScriptedSkip::ScriptedSkip;
  ZTypes::ZULong moveWeight(Tavrel::TileType, Tavrel::WaterID) const override { return mScript.mMoveWeight; }
};

class ScriptedRoninNode : public ScriptedSkip<TavrelAI::DecisionTree::RoninNode> {
public:
  using ScriptedSkip::ScriptedSkip;
  ZTypes::ZULong moveWeight(Tavrel::LandID) const override { return mScript.mMoveWeight; }
};

class ScriptedSlowTileNode : public ScriptedSkip<TavrelAI::DecisionTree::SlowTileNode> {
public:
  using ScriptedSkip::ScriptedSkip;
  ZTypes::ZULong placementWeight(Tavrel::Tile, Tavrel::LandID) const override { return mScript.mMoveWeight; }
  ZTypes::ZULong exchangeWeight(Tavrel::LandID, Tavrel::LandID) const override { return mScript.mMoveWeight; }
};

class ScriptedPieceExchangeNode : public ScriptedSkip<TavrelAI::DecisionTree::PieceExchangeNode> {
public:
  using ScriptedSkip::ScriptedSkip;
  ZTypes::ZULong moveWeight(Tavrel::CityID, Tavrel::CityID, Tavrel::Piece, Tavrel::Piece) const override {
    return mScript.mMoveWeight;
  }
};

// A scripted node of kind X with the given weights, made on the turn.
template <class X>
std::unique_ptr<X> makeScriptedNode(const CompressedTurnAnalyzer& turn, bool lastLevel,
                                    ZTypes::ZULong moveWeight, ZTypes::ZULong skipWeight = 7) {
  return makeNode<X>(turn, lastLevel, nullptr, [&](X& node) {
    node.mScript.mMoveWeight = moveWeight;
    node.mScript.mSkipWeight = skipWeight;
  });
}

// A scripted level on an empty or a played turn, as the last level or above
// another: the skip it weighs, the weight of the move it stores, and the sums
// its skipWeight is asked with.
struct LevelSkipCase {
  const char* name;
  bool lastLevel;
  bool emptyTurn;
  ZTypes::ZULong moveWeight;
  ZTypes::ZULong skip;
  ZTypes::ZULong storedWeight; // 0: no move stored
  std::vector<ZTypes::ZULong> sums;
};

inline std::string levelSkipName(const ::testing::TestParamInfo<LevelSkipCase>& info) {
  return info.param.name;
}

// A node of kind X whose weight operations are asked directly, on the small
// test board in game play with a scripted opinion; prepareBoard sets the board
// up further before it is analysed.
template <class X, class Base = ::testing::Test> class ScriptedOpinionNodeTest : public Base {
protected:
  void SetUp() override {
    mBoard = testGame();
    prepareBoard(*mBoard);
    mAnalyzer.reset(new TavrelAI::GameStateAnalyzer(mBoard->state, 0.0f));
    mOpinion.reset(new ScriptedOpinion(mBoard->configuration));
    mTurn.reset(new CompressedTurnAnalyzer(*mAnalyzer));
    mNode = unenumeratedNode<X>(*mTurn, mOpinion.get());
  }

  virtual void prepareBoard(Board&) {}

  std::unique_ptr<Board> mBoard;
  std::unique_ptr<TavrelAI::GameStateAnalyzer> mAnalyzer;
  std::unique_ptr<ScriptedOpinion> mOpinion;
  std::unique_ptr<CompressedTurnAnalyzer> mTurn;
  std::unique_ptr<X> mNode;
};

} // namespace AITestSupport
