// The decision tree: drawing paths without repeating one, retiring explored
// branches, the sentinel and the level factories with their chain.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/BasicNodeFactory.h"
#include "ai/BasicRoninNode.h"
#include "ai/DecisionTree.h"
#include "ai/NodeTestSupport.h"
#include "ai/TreeTestSupport.h"
#include "foundation/ZRandom.h"
#include "foundation/ZWeightedRandomGenerator.h"

namespace TavrelAI {
namespace DecisionTree {
namespace {

using namespace AITestSupport;

// A tree of one level. The first weight belongs to skipping the level and the others to its moves.
// A weight of 0 takes a branch out of the draw, so live is the number of weights above 0: {0, 3,
// 0, 0, 4, 0} leaves 2.
struct OneLevelCase {
  const char* name;
  std::vector<ZTypes::ZULong> weights;
  std::size_t live;
};

const OneLevelCase ONE_LEVEL[] = {
    {"oneBranch", {0, 1}, 1},
    {"threeMovesNoSkip", {0, 1, 1, 1}, 3},
    {"skipAndFourMoves", {2, 1, 5, 1, 9}, 5},
    {"zeroWeightsLeftOut", {0, 3, 0, 0, 4, 0}, 2},
};

class OneLevelTree : public ::testing::TestWithParam<OneLevelCase> {
protected:
  void SetUp() override { ZUtilities::seedRandomGenerator(4357); }
};

TEST_P(OneLevelTree, YieldsEachLiveBranchOnceAndThenNoMore) {
  const OneLevelCase& c = GetParam();
  const ScriptedTree tree({{LevelKind::slowTile, fixedWeights(c.weights)}});
  const std::unique_ptr<TurnGenerator> generator = tree.generator();
  std::set<TurnKey> seen;
  // Exactly live draws fill the set, so it reaches that size only if no draw repeats an earlier
  // path.
  for (std::size_t draw = 0; draw < c.live; ++draw) {
    ASSERT_TRUE(generator->hasMoreTurns()) << "draw " << draw;
    seen.insert(keyOf(generator->newTurn()));
  }
  EXPECT_EQ(c.live, seen.size());
  EXPECT_FALSE(generator->hasMoreTurns());
  EXPECT_TRUE(generator->root()->isExplored());
  EXPECT_TRUE(generator->root()->internallyConsistent());
}

// GoogleTest takes only letters, digits and underscores in these names and needs them unique,
// which binds the name field of each case.
INSTANTIATE_TEST_SUITE_P(Trees, OneLevelTree, ::testing::ValuesIn(ONE_LEVEL),
                         [](const ::testing::TestParamInfo<OneLevelCase>& info) { return info.param.name; });

class DecisionTreeTest : public ::testing::Test {
protected:
  void SetUp() override { ZUtilities::seedRandomGenerator(4357); }
  // Drops programmed values that a test left unused, so they can't steer the draws of the next
  // test.
  void TearDown() override { ZUtilities::programRandomValues({}); }
};

TEST_F(DecisionTreeTest, TwoLevelsOfTwoYieldFourAndRetireABranchOnceItsLevelIsDone) {
  const ScriptedTree tree(
      {{LevelKind::slowTile, fixedWeights({0, 1, 1})}, {LevelKind::ronin, fixedWeights({0, 1, 1})}});
  const std::unique_ptr<TurnGenerator> generator = tree.generator();
  const auto& root = dynamic_cast<const BranchingNode&>(*generator->root());

  // Twice through the root's first branch; the second time the level below
  // has one branch left, which needs no draw.
  ZUtilities::programRandomValues({1, 1, 1});
  EXPECT_EQ(TurnKey(0, 10, -1), keyOf(generator->newTurn()));
  EXPECT_EQ(2u, root.numUnexploredChildren());
  EXPECT_EQ(TurnKey(0, 11, -1), keyOf(generator->newTurn()));
  EXPECT_EQ(0u, ZUtilities::programmedRandomValuesLeft());
  EXPECT_EQ(1u, root.numUnexploredChildren());
  // A retired branch has weight 0 and the sentinel as its child. Branch 2 has not been drawn yet,
  // so it keeps its weight and has no child: nodes are made when a branch is first taken.
  EXPECT_EQ(0u, root.branchWeight(1));
  EXPECT_TRUE(root.child(1)->isSentinal());
  EXPECT_EQ(1u, root.branchWeight(2));
  EXPECT_EQ(nullptr, root.child(2));

  std::set<TurnKey> seen = {TurnKey(0, 10, -1), TurnKey(0, 11, -1)};
  while (generator->hasMoreTurns()) {
    seen.insert(keyOf(generator->newTurn()));
  }
  EXPECT_EQ(
      (std::set<TurnKey>{TurnKey(0, 10, -1), TurnKey(0, 11, -1), TurnKey(1, 10, -1), TurnKey(1, 11, -1)}),
      seen);
  EXPECT_TRUE(root.isExplored());
}

TEST_F(DecisionTreeTest, ABranchWhoseLevelBelowHasNoMoveIsRetiredOnItsFirstDraw) {
  // Below the slow tile on land 0 the ronin has nowhere to go.
  const LevelWeights ronin = [](const CompressedTurnAnalyzer& turn) {
    return turn.slowTileLocation()() == 0 ? std::vector<ZTypes::ZULong>{0, 0, 0}
                                          : std::vector<ZTypes::ZULong>{0, 1, 1};
  };
  const ScriptedTree tree({{LevelKind::slowTile, fixedWeights({0, 1, 1})}, {LevelKind::ronin, ronin}});
  const std::unique_ptr<TurnGenerator> generator = tree.generator();
  const auto& root = dynamic_cast<const BranchingNode&>(*generator->root());

  ZUtilities::programRandomValues({1});
  const CompressedTurnAnalyzer& turn = generator->newTurn();
  // The turn ends after the slow tile, but it is still handed out as a finished one. The dead end
  // is used up by this draw, so it can't come again.
  EXPECT_EQ(TurnKey(0, -1, -1), keyOf(turn));
  EXPECT_EQ(CompressedTurn::SLOW_TILE_STAGE + CompressedTurn::SHIP_PLACEMENT_ENDED, turn.stage());
  EXPECT_EQ(0u, root.branchWeight(1));
  EXPECT_TRUE(root.child(1)->isSentinal());
  EXPECT_EQ(1u, root.numUnexploredChildren());
  EXPECT_TRUE(root.internallyConsistent());
}

TEST_F(DecisionTreeTest, StaysConsistentThroughRandomDrawsAndNeverRepeatsAPath) {
  // Three levels whose weights depend on the moves above, with skips, zero
  // weights and a level that sometimes has no move at all.
  const LevelWeights ronin = [](const CompressedTurnAnalyzer& turn) {
    if (turn.slowTileLocation()() == 0) {
      return std::vector<ZTypes::ZULong>{0, 0, 0, 0};
    }
    return std::vector<ZTypes::ZULong>{2, 1, 1, 1};
  };
  const LevelWeights ship = [](const CompressedTurnAnalyzer& turn) {
    // With the ronin here one ship move remains, so this branch is one path. The ronin level's
    // other three branches have three each, which gives 1 + 3 * 3 = 10 paths below the slow tile
    // on land 2.
    if (turn.roninLocation()() == FIRST_RONIN_LAND) {
      return std::vector<ZTypes::ZULong>{0, 5};
    }
    return std::vector<ZTypes::ZULong>{1, 1, 0, 1};
  };
  const ScriptedTree tree({{LevelKind::slowTile, fixedWeights({1, 2, 0, 3})},
                           {LevelKind::ronin, ronin},
                           {LevelKind::ship, ship}});
  const int paths = tree.countPaths();
  ASSERT_GT(paths, 10);

  const std::unique_ptr<TurnGenerator> generator = tree.generator();
  std::set<TurnKey> seen;
  int draws = 0;
  // Allows one draw more than there are paths, so a generator that never runs dry ends the loop
  // and fails the count below.
  while (generator->hasMoreTurns() && draws <= paths) {
    const CompressedTurnAnalyzer& turn = generator->newTurn();
    ++draws;
    EXPECT_TRUE(turn.internallyConsistent());
    EXPECT_TRUE(seen.insert(keyOf(turn)).second) << "a path came twice after " << draws << " draws";
    std::vector<const BranchingNode*> nodes;
    collectNodes(generator->root(), nodes);
    for (const BranchingNode* node : nodes) {
      ASSERT_TRUE(node->internallyConsistent()) << "after " << draws << " draws";
    }
  }
  EXPECT_EQ(paths, draws);
  EXPECT_FALSE(generator->hasMoreTurns());
}

TEST_F(DecisionTreeTest, TheSentinelStandsForRetiredBranchesOnly) {
  EXPECT_TRUE(gSentinalNode.isSentinal());
  EXPECT_TRUE(gSentinalNode.isExplored());
  // The sentinel is a shared global and several branches can point to it, so an owner must be able
  // to tell that it is not to be deleted.
  EXPECT_FALSE(gSentinalNode.isDynamicallyAllocated());
  EXPECT_TRUE(gSentinalNode.internallyConsistent());
  const ScriptedTree tree({{LevelKind::slowTile, fixedWeights({0, 1})}});
  CompressedTurnAnalyzer turn(tree.mAnalyzer);
  EXPECT_EQ("attempt to have the SentinalNode make a move",
            thrownMessage<ZTypes::ZException>([&] { gSentinalNode.addMovesToTurn(turn); }));
  // Asking for a level below the last is no error and gives an empty pointer, unlike a factory
  // that fails to make its node.
  EXPECT_FALSE(gSentinalNodeFactory.newNode(turn));
}

// A level factory that fails to make its node.
class FailingFactory : public NodeFactory {
public:
  FailingFactory() : NodeFactory(nullptr, AITestSupport::ScriptedTree::chainSelectors(), nullptr) {}

protected:
  std::unique_ptr<BranchingNode> makeNode(const CompressedTurnAnalyzer&) const override { return nullptr; }
};

TEST_F(DecisionTreeTest, AFactoryThatMakesNoNodeThrows) {
  const ScriptedTree tree({{LevelKind::slowTile, fixedWeights({0, 1})}});
  const CompressedTurnAnalyzer turn(tree.mAnalyzer);
  const FailingFactory factory;
  EXPECT_EQ("null BranchingNode*; memory allocation failed?",
            thrownMessage<ZTypes::ZException>([&] { factory.newNode(turn); }));
}

TEST_F(DecisionTreeTest, PrependingPutsTheNewFactoryInFront) {
  const NodeFactory::SelectorFactoryPtr selectors = AITestSupport::ScriptedTree::chainSelectors();
  std::unique_ptr<NodeFactory> chain;
  // The raw pointers only observe. Ownership passes to chain, so they dangle once chain is reset.
  NodeFactory* const a = new BasicNodeFactory<BasicRoninNode>(nullptr, selectors);
  prependFactory(chain, std::unique_ptr<NodeFactory>(a));
  EXPECT_EQ(a, chain.get());
  EXPECT_EQ(nullptr, chain->next());

  NodeFactory* const b = new BasicNodeFactory<BasicRoninNode>(nullptr, selectors);
  prependFactory(chain, std::unique_ptr<NodeFactory>(b));
  EXPECT_EQ(b, chain.get());
  EXPECT_EQ(a, chain->next());
  EXPECT_EQ(nullptr, a->next());
  // Every level shares the one selector factory.
  EXPECT_EQ(3, selectors.use_count());

  EXPECT_EQ("null NodeFactory*; memory allocation failed?",
            thrownMessage<ZTypes::ZBadParameterException>([&] { prependFactory(chain, nullptr); }));
  EXPECT_EQ(b, chain.get());
  chain.reset();
  // The local pointer, a and b made the count 3. A count of 1 shows that resetting chain destroyed
  // b and, through its next pointer, a as well.
  EXPECT_EQ(1, selectors.use_count());
}

TEST_F(DecisionTreeTest, ANodeKeepsTheMovesAboveItWhenTheTurnMovesOn) {
  const ScriptedTree tree({{LevelKind::slowTile, fixedWeights({0, 1})}});
  CompressedTurnAnalyzer turn(tree.mAnalyzer);
  turn.addLandTilePlacement(Tavrel::TileType::buddha2, Tavrel::LandID(3));
  const Level level{LevelKind::ronin, fixedWeights({1, 1})};
  LevelNode node(&gSentinalNodeFactory, nullptr, turn, ScriptedTree::chainSelectors(), &level);
  node.initialize();
  // The turn is a working record that changes as play moves on, so the node needs its own copy of
  // the moves above it: its slow tile is still on land 3 after the reset.
  turn.reset();
  EXPECT_EQ(3, node.turnRecord().slowTileLocation()());
  EXPECT_TRUE(node.internallyConsistent());
  EXPECT_EQ((std::vector<ZTypes::ZULong>{1, 1}), branchWeights(node));
}

} // namespace
} // namespace DecisionTree
} // namespace TavrelAI
