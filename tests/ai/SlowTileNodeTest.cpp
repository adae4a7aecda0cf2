// The slow-tile level: land tiles on free land, the tile exchange from the
// player's own tiles of influence, and the last level that may neither skip
// nor stay without a move. The weights here come from a script.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/NodeTestSupport.h"

namespace TavrelAI {
namespace DecisionTree {
namespace {

using namespace AITestSupport;
typedef Tavrel::TileType::TileTypeEnum T;
typedef std::vector<std::tuple<int, int, int>> SlowMoves; // tile, first, second

SlowMoves movesOf(const SlowTileNode& node) {
  SlowMoves moves;
  for (std::size_t i = 1; i < node.moves().size(); ++i) {
    const SlowTileNode::Move& move = node.moves()[i];
    moves.emplace_back(move.mTile(), move.mFirst(), move.mSecond());
  }
  return moves;
}

// The small test board: five land hexes, player 0 moves.
class SlowTileNodeTest : public ::testing::Test {
protected:
  void SetUp() override {
    mBoard.reset(new Board);
    TavrelTestUtility::setupTestConfiguration(mBoard->configuration);
    mBoard->state.resetAll();
    mBoard->state.startGamePlayPhase();
  }
  GameStateAnalyzer& analyze() {
    mAnalyzer.reset(new GameStateAnalyzer(mBoard->state, 0.0f));
    return *mAnalyzer;
  }

  std::unique_ptr<Board> mBoard;
  std::unique_ptr<GameStateAnalyzer> mAnalyzer;
};

TEST_F(SlowTileNodeTest, LandTilesThenExchangesFromThePlayersOwnTilesOfInfluence) {
  // Own tiles of influence on lands 1 and 4; the own ronin (land 2) and a
  // tile of the other player (land 3) are no source.
  mBoard->placeLand(P0, T::helmet2, 1);
  mBoard->placeLand(P0, T::ronin, 2);
  mBoard->placeLand(P1, T::rice2, 3);
  mBoard->placeLand(P0, T::tavrel1A, 4);
  mBoard->draw(P0, {T::tile_exchange, T::rice3, T::buddha2, T::ship1A});
  const CompressedTurnAnalyzer turn(analyze());
  const auto node = makeScriptedNode<ScriptedSlowTileNode>(turn, false, 1);
  const SlowMoves expected = {
      {T::buddha2, 0, -1}, {T::rice3, 0, -1}, {T::tile_exchange, 1, 0}, {T::tile_exchange, 4, 0}};
  EXPECT_EQ(expected, movesOf(*node));
}

const LevelSkipCase SKIPS[] = {
    {"lastLevelEmptyTurnRetriesWithWeightOne", true, true, 0, 0, 1, {}},
    {"lastLevelEmptyTurnKeepsItsWeights", true, true, 6, 0, 6, {}},
    {"levelBelowLetsTheEmptyTurnSkip", false, true, 0, 7, 0, {0}},
    {"lastLevelOfAPlayedTurnSkips", true, false, 0, 7, 0, {0}},
    {"skipWeighsTheSum", false, true, 2, 7, 2, {2 * 4}},
};

class SlowTileSkipTest : public SlowTileNodeTest, public ::testing::WithParamInterface<LevelSkipCase> {};

TEST_P(SlowTileSkipTest, TheLastLevelNeverLetsAnEmptyTurnPass) {
  const LevelSkipCase& c = GetParam();
  mBoard->placeLand(P1, T::rice2, 3);
  mBoard->state.placePiece(Tavrel::CityID(0), BUDDHA);
  mBoard->state.placePiece(Tavrel::CityID(3), HELMET);
  mBoard->draw(P0, {T::buddha2, T::piece_exchange});
  CompressedTurnAnalyzer turn(analyze());
  if (!c.emptyTurn) {
    turn.addPieceExchange(BUDDHA, Tavrel::CityID(0), HELMET, Tavrel::CityID(3));
  }
  const auto node = makeScriptedNode<ScriptedSlowTileNode>(turn, c.lastLevel, c.moveWeight);
  EXPECT_EQ(c.skip, node->branchWeight(0));
  if (c.storedWeight == 0) {
    EXPECT_EQ(1u, node->numBranches());
  } else {
    EXPECT_EQ(5u, node->numBranches());
    EXPECT_EQ(c.storedWeight, node->branchWeight(4));
  }
  EXPECT_EQ(c.sums, node->mScript.mSumsSeen);
}

INSTANTIATE_TEST_SUITE_P(Skips, SlowTileSkipTest, ::testing::ValuesIn(SKIPS), levelSkipName);

TEST_F(SlowTileNodeTest, TheLastLevelOfAnEmptyTurnWithoutAnyMoveHasNoLiveBranch) {
  // The tile exchange alone, with none of the player's tiles on the board:
  // nothing to play, so the turn may pass.
  mBoard->placeLand(P1, T::rice2, 3);
  mBoard->draw(P0, {T::tile_exchange});
  const CompressedTurnAnalyzer turn(analyze());
  const auto last = makeScriptedNode<ScriptedSlowTileNode>(turn, true, 1);
  EXPECT_EQ(std::vector<ZTypes::ZULong>{0}, branchWeights(*last));
  EXPECT_TRUE(last->isExplored());
  // With a level below, the same level only skips.
  EXPECT_EQ(std::vector<ZTypes::ZULong>{7},
            branchWeights(*makeScriptedNode<ScriptedSlowTileNode>(turn, false, 1)));
}

TEST_F(SlowTileNodeTest, MovesBecomeAPlacementOrAnExchangeOfTheTurn) {
  mBoard->placeLand(P0, T::helmet2, 1);
  mBoard->draw(P0, {T::buddha2, T::tile_exchange});
  CompressedTurnAnalyzer turn(analyze());
  const auto node = makeScriptedNode<ScriptedSlowTileNode>(turn, true, 1);
  // buddha2 on 0, 2, 3, 4, then the exchanges from 1.
  ASSERT_EQ(9u, node->moves().size());
  EXPECT_EQ("attempt to access out of bounds move",
            thrownMessage<ZTypes::ZBadParameterException>([&] { node->indexToMove(9, turn); }));

  CompressedTurnAnalyzer placed(turn);
  node->indexToMove(2, placed);
  EXPECT_EQ(Tavrel::TileType(T::buddha2), placed.slowTileType());
  EXPECT_EQ(2, placed.slowTileLocation()());
  EXPECT_EQ(-1, placed.tileExchangeDestination()());

  CompressedTurnAnalyzer exchanged(turn);
  node->indexToMove(6, exchanged);
  EXPECT_EQ(Tavrel::TileType(T::tile_exchange), exchanged.slowTileType());
  EXPECT_EQ(1, exchanged.slowTileLocation()());
  EXPECT_EQ(2, exchanged.tileExchangeDestination()());

  node->indexToMove(0, turn);
  EXPECT_TRUE(turn.isSkippedTurn());
}

} // namespace
} // namespace DecisionTree
} // namespace TavrelAI
