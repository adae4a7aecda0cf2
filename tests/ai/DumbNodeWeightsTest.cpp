// The constant weights of the two dumb levels: every ronin placement and every
// piece exchange 1, and keeping the tile the more likely the emptier the land.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/AITestSupport.h"
#include "ai/DumbPieceExchangeNode.h"
#include "ai/DumbRoninNode.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/NodeTestSupport.h"

namespace TavrelAI {
namespace DecisionTree {
namespace {

using namespace AITestSupport;

// Runs the same four skip cases against DumbRoninNode and DumbPieceExchangeNode. The shared
// fixture places the case's tiles on the default board, analyses the position and builds a turn on
// it. Each test then makes a node on that turn without enumerating its moves and asks its weight
// operations directly. The sum of the move weights is passed in as an argument, so a sum of 0 or 5
// can be tried without producing any move.
struct SkipCase {
  const char* name;
  int tilesPlaced; // on the thirty land hexes of the two-player board
  ZTypes::ZULong moveWeightSum;
  ZTypes::ZULong skip;
};

// The expected skip is the sum times the number of empty land hexes, but at least 1: 5 x 30 = 150
// and 1 x (30 - 10) = 20, while a sum of 0 gives 1 on either board.
const SkipCase SKIPS[] = {
    {"noMove", 0, 0, 1},
    {"fiveMovesThirtyEmpty", 0, 5, 150},
    {"oneMoveTwentyEmpty", 10, 1, 20},
    {"noMoveOnFullerLand", 10, 0, 1},
};

// The built-in two-player board with the case's tiles placed, analysed.
class DumbWeights : public ::testing::TestWithParam<SkipCase> {
protected:
  void SetUp() override {
    mBoard = defaultGame();
    const Tavrel::TileType::TileTypeEnum tiles[] = {Tavrel::TileType::buddha2, Tavrel::TileType::buddha3,
                                                    Tavrel::TileType::buddha4, Tavrel::TileType::helmet2,
                                                    Tavrel::TileType::helmet3, Tavrel::TileType::helmet4,
                                                    Tavrel::TileType::rice2,   Tavrel::TileType::rice3,
                                                    Tavrel::TileType::rice4,   Tavrel::TileType::tavrel1A};
    // Tile i goes on land i, so a case can place at most the ten tiles listed, and land 29, which
    // the ronin test asks about, stays empty.
    for (int land = 0; land < GetParam().tilesPlaced; ++land) {
      mBoard->placeLand(P1, tiles[land], land);
    }
    // The tiles have to lie before this point, because the analyzer describes the board as it was
    // when analysed.
    mAnalyzer.reset(new GameStateAnalyzer(mBoard->state, 0.0f));
    mTurn.reset(new CompressedTurnAnalyzer(*mAnalyzer));
  }

  std::unique_ptr<Board> mBoard;
  std::unique_ptr<GameStateAnalyzer> mAnalyzer;
  std::unique_ptr<CompressedTurnAnalyzer> mTurn;
};

class DumbRoninWeights : public DumbWeights {};

TEST_P(DumbRoninWeights, MovesWeighOneAndTheSkipGrowsWithTheEmptyLand) {
  const auto node = unenumeratedNode<DumbRoninNode>(*mTurn, nullptr);
  EXPECT_EQ(1u, node->moveWeight(Tavrel::LandID(29)));
  EXPECT_EQ(GetParam().skip, node->skipWeight(GetParam().moveWeightSum));
}

class DumbPieceExchangeWeights : public DumbWeights {};

TEST_P(DumbPieceExchangeWeights, MovesWeighOneAndTheSkipGrowsWithTheEmptyLand) {
  const auto node = unenumeratedNode<DumbPieceExchangeNode>(*mTurn, nullptr);
  EXPECT_EQ(1u, node->moveWeight(Tavrel::CityID(0), Tavrel::CityID(1), BUDDHA, HELMET));
  EXPECT_EQ(GetParam().skip, node->skipWeight(GetParam().moveWeightSum));
}

std::string skipName(const ::testing::TestParamInfo<SkipCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Skips, DumbRoninWeights, ::testing::ValuesIn(SKIPS), skipName);
INSTANTIATE_TEST_SUITE_P(Skips, DumbPieceExchangeWeights, ::testing::ValuesIn(SKIPS), skipName);

} // namespace
} // namespace DecisionTree
} // namespace TavrelAI
