// The turn generator: one closed candidate per call, each from the empty
// turn, and the skipped turn when the hand gives no level at all.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/TreeTestSupport.h"
#include "ai/TurnGenerator.h"
#include "foundation/ZRandom.h"

namespace TavrelAI {
namespace {

using namespace AITestSupport;

class TurnGeneratorTest : public ::testing::Test {
protected:
  void SetUp() override { ZUtilities::seedRandomGenerator(4357); }
  void TearDown() override { ZUtilities::programRandomValues({}); }
};

TEST_F(TurnGeneratorTest, AnEmptyChainGivesNoRootAndTheSkippedTurn) {
  const ScriptedTree tree({});
  std::unique_ptr<DecisionTree::NodeFactory> none;
  TurnGenerator generator(none, tree.mAnalyzer);
  EXPECT_EQ(nullptr, generator.root());
  EXPECT_FALSE(generator.hasMoreTurns());
  for (int call = 0; call < 2; ++call) {
    const CompressedTurnAnalyzer& turn = generator.newTurn();
    EXPECT_TRUE(turn.isSkippedTurn());
    EXPECT_TRUE(turn.isShipPlacementEnded());
    EXPECT_EQ(CompressedTurn::SHIP_PLACEMENT_ENDED, turn.stage());
  }
}

TEST_F(TurnGeneratorTest, TakesTheChainOver) {
  const ScriptedTree tree({{LevelKind::slowTile, fixedWeights({0, 1})}});
  std::unique_ptr<DecisionTree::NodeFactory> chain = tree.chain();
  const TurnGenerator generator(chain, tree.mAnalyzer);
  EXPECT_EQ(nullptr, chain.get());
  EXPECT_TRUE(generator.hasMoreTurns());
}

TEST_F(TurnGeneratorTest, ARootWithoutAWeightIsExploredAtOnce) {
  const ScriptedTree tree({{LevelKind::slowTile, fixedWeights({0, 0, 0})}});
  const std::unique_ptr<TurnGenerator> generator = tree.generator();
  ASSERT_NE(nullptr, generator->root());
  EXPECT_TRUE(generator->root()->isExplored());
  EXPECT_FALSE(generator->hasMoreTurns());
}

TEST_F(TurnGeneratorTest, EveryCandidateIsClosedAndStartsFromTheEmptyTurn) {
  // Skipping the slow tile leaves the ronin nowhere, so that path ends as a
  // turn without a move; the next candidate must start afresh all the same.
  const LevelWeights ronin = [](const CompressedTurnAnalyzer& turn) {
    return turn.isSkippedTurn() ? std::vector<ZTypes::ZULong>{0, 0} : std::vector<ZTypes::ZULong>{0, 1};
  };
  const ScriptedTree tree({{LevelKind::slowTile, fixedWeights({1, 1})}, {LevelKind::ronin, ronin}});
  const std::unique_ptr<TurnGenerator> generator = tree.generator();

  ZUtilities::programRandomValues({1});
  const CompressedTurnAnalyzer& skipped = generator->newTurn();
  EXPECT_TRUE(skipped.isSkippedTurn());
  EXPECT_TRUE(skipped.isShipPlacementEnded());
  ASSERT_TRUE(generator->hasMoreTurns());

  const CompressedTurnAnalyzer& played = generator->newTurn();
  EXPECT_EQ(TurnKey(0, FIRST_RONIN_LAND, -1), keyOf(played));
  EXPECT_EQ(CompressedTurn::RONIN_STAGE + CompressedTurn::SHIP_PLACEMENT_ENDED, played.stage());
  EXPECT_TRUE(played.internallyConsistent());
  // The turn under construction is the generator's own, valued against the
  // board as it was before the turn.
  EXPECT_EQ(&tree.mAnalyzer, &played.analyzer());
  EXPECT_FALSE(generator->hasMoreTurns());
}

} // namespace
} // namespace TavrelAI
