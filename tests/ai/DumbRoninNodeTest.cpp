// The constant ronin weights: every placement 1, keeping the ronin the more
// likely the emptier the land.

#include <gtest/gtest.h>

#include <memory>

#include "ai/AITestSupport.h"
#include "ai/DumbRoninNode.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/NodeTestSupport.h"

namespace TavrelAI {
namespace DecisionTree {
namespace {

using namespace AITestSupport;

// Checks the two weight operations of DumbRoninNode on the default board with none or ten of its
// land hexes filled. Each case goes from board to analyzer to turn to node, all local to the test,
// and the node is asked directly without enumerating its moves, so the case supplies the weight
// sum itself.
struct SkipCase {
  const char* name;
  int tilesPlaced; // on the thirty land hexes of the two-player board
  ZTypes::ZULong moveWeightSum;
  ZTypes::ZULong skip;
};

// With 30 lands empty a sum of 5 gives 5 x 30 = 150, and with 20 empty a sum of 1 gives 20. A sum
// of 0 would make the product 0, yet a skip of 1 is expected.
const SkipCase SKIPS[] = {
    {"noMove", 0, 0, 1},
    {"fiveMovesThirtyEmpty", 0, 5, 150},
    {"oneMoveTwentyEmpty", 10, 1, 20},
    {"noMoveOnFullerLand", 10, 0, 1},
};

class DumbRoninWeights : public ::testing::TestWithParam<SkipCase> {};

TEST_P(DumbRoninWeights, MovesWeighOneAndTheSkipGrowsWithTheEmptyLand) {
  const SkipCase& c = GetParam();
  const std::unique_ptr<Board> board = defaultGame();
  const Tavrel::TileType::TileTypeEnum tiles[] = {Tavrel::TileType::buddha2, Tavrel::TileType::buddha3,
                                                  Tavrel::TileType::buddha4, Tavrel::TileType::helmet2,
                                                  Tavrel::TileType::helmet3, Tavrel::TileType::helmet4,
                                                  Tavrel::TileType::rice2,   Tavrel::TileType::rice3,
                                                  Tavrel::TileType::rice4,   Tavrel::TileType::tavrel1A};
  // The land number is also the index into the ten tiles, so tilesPlaced must not exceed 10.
  for (int land = 0; land < c.tilesPlaced; ++land) {
    board->placeLand(P1, tiles[land], land);
  }
  const GameStateAnalyzer analyzer(board->state, 0.0f);
  const CompressedTurnAnalyzer turn(analyzer);
  // No opinion is passed: these weights are asked for without any valuation.
  const auto node = unenumeratedNode<DumbRoninNode>(turn, nullptr);
  EXPECT_EQ(1u, node->moveWeight(Tavrel::LandID(29)));
  EXPECT_EQ(c.skip, node->skipWeight(c.moveWeightSum));
}

INSTANTIATE_TEST_SUITE_P(Skips, DumbRoninWeights, ::testing::ValuesIn(SKIPS),
                         [](const ::testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

} // namespace
} // namespace DecisionTree
} // namespace TavrelAI
