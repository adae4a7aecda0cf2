// The ronin level: free land hexes the turn's slow tile does not take, and
// when keeping the ronin may be drawn. The weights here come from a script.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/NodeTestSupport.h"

namespace TavrelAI {
namespace DecisionTree {
namespace {

using namespace AITestSupport;
typedef Tavrel::TileType::TileTypeEnum T;

std::vector<int> landsOf(const RoninNode& node) {
  std::vector<int> lands;
  for (std::size_t i = 1; i < node.moves().size(); ++i) {
    lands.push_back(node.moves()[i].mLand());
  }
  return lands;
}

// The lands of the two-player board but the ones given.
std::vector<int> landsBut(std::vector<int> taken) {
  std::vector<int> lands;
  for (int land = 0; land < 30; ++land) {
    if (std::find(taken.begin(), taken.end(), land) == taken.end()) {
      lands.push_back(land);
    }
  }
  return lands;
}

// The built-in two-player board: player 1's tile on land 2, player 0's on
// land 5; player 0 moves holding a land tile, the tile exchange and the
// ronin.
class RoninNodeTest : public ::testing::Test {
protected:
  void SetUp() override {
    mBoard = defaultGame();
    mBoard->placeLand(P1, T::helmet3, 2);
    mBoard->placeLand(P0, T::rice3, 5);
    mBoard->draw(P0, {T::buddha2, T::tile_exchange, T::ronin});
    mAnalyzer.reset(new GameStateAnalyzer(mBoard->state, 0.0f));
  }

  std::unique_ptr<Board> mBoard;
  std::unique_ptr<GameStateAnalyzer> mAnalyzer;
};

TEST_F(RoninNodeTest, GoesOnEveryFreeLandButTheOneTheSlowTileTakes) {
  CompressedTurnAnalyzer empty(*mAnalyzer);
  EXPECT_EQ(landsBut({2, 5}), landsOf(*makeScriptedNode<ScriptedRoninNode>(empty, false, 1)));

  CompressedTurnAnalyzer placed(*mAnalyzer);
  placed.addLandTilePlacement(T::buddha2, Tavrel::LandID(4));
  EXPECT_EQ(landsBut({2, 4, 5}), landsOf(*makeScriptedNode<ScriptedRoninNode>(placed, false, 1)));

  // The exchange's source stays taken; its destination is what the slow
  // tile takes.
  CompressedTurnAnalyzer exchanged(*mAnalyzer);
  exchanged.addTileExchange(Tavrel::LandID(5), Tavrel::LandID(7));
  EXPECT_EQ(landsBut({2, 5, 7}), landsOf(*makeScriptedNode<ScriptedRoninNode>(exchanged, false, 1)));
}

const LevelSkipCase SKIPS[] = {
    {"lastLevelEmptyTurnRetriesWithWeightOne", true, true, 0, 0, 1, {}},
    {"lastLevelEmptyTurnKeepsItsWeights", true, true, 4, 0, 4, {}},
    {"levelBelowLetsTheEmptyTurnSkip", false, true, 0, 7, 0, {0}},
    {"lastLevelOfAPlayedTurnSkips", true, false, 0, 7, 0, {0}},
    {"skipWeighsTheSum", false, true, 3, 7, 3, {3 * 28}},
};

class RoninSkipTest : public RoninNodeTest, public ::testing::WithParamInterface<LevelSkipCase> {};

TEST_P(RoninSkipTest, TheLastLevelNeverLetsAnEmptyTurnPass) {
  const LevelSkipCase& c = GetParam();
  CompressedTurnAnalyzer turn(*mAnalyzer);
  if (!c.emptyTurn) {
    turn.addLandTilePlacement(T::buddha2, Tavrel::LandID(4));
  }
  const auto node = makeScriptedNode<ScriptedRoninNode>(turn, c.lastLevel, c.moveWeight);
  EXPECT_EQ(c.skip, node->branchWeight(0));
  if (c.storedWeight == 0) {
    EXPECT_EQ(1u, node->numBranches());
  } else {
    EXPECT_EQ(c.storedWeight, node->branchWeight(1));
  }
  EXPECT_EQ(c.sums, node->mScript.mSumsSeen);
}

INSTANTIATE_TEST_SUITE_P(Skips, RoninSkipTest, ::testing::ValuesIn(SKIPS), levelSkipName);

TEST_F(RoninNodeTest, AMoveIndexPastTheMovesThrows) {
  CompressedTurnAnalyzer turn(*mAnalyzer);
  const auto node = makeScriptedNode<ScriptedRoninNode>(turn, true, 1);
  ASSERT_EQ(29u, node->moves().size());
  EXPECT_EQ("attempt to access out of bounds move",
            thrownMessage<ZTypes::ZBadParameterException>([&] { node->indexToMove(29, turn); }));
  node->indexToMove(0, turn);
  EXPECT_TRUE(turn.isSkippedTurn());
  node->indexToMove(3, turn);
  EXPECT_EQ(3, turn.roninLocation()());
}

} // namespace
} // namespace DecisionTree
} // namespace TavrelAI
