// The piece exchange's weights: the change of power over the swapped pieces
// in both cities, and keeping the tile by its cost.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/BasicPieceExchangeNode.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/NodeTestSupport.h"

namespace TavrelAI {
namespace DecisionTree {
namespace {

using namespace AITestSupport;
typedef Tavrel::TileType::TileTypeEnum T;

// The small test board in game play (three of its five land hexes empty).
class BasicPieceExchangeNodeTest : public ScriptedOpinionNodeTest<BasicPieceExchangeNode> {};

struct GainCase {
  const char* name;
  float cityScale[2]; // the power of piece p in city k is scale k x (p + 1)
  ZTypes::ZULong weight;
};

// Buddha leaves city 0 for city 1, rice leaves city 1 for city 0:
// gain = v0(rice) + v1(buddha) - v0(buddha) - v1(rice) = 2 s0 - 2 s1.
const GainCase GAINS[] = {
    {"gain", {3.0f, 1.0f}, 64},    // 16 x 4
    {"fraction", {1.1f, 1.0f}, 3}, // 16 x 0.2, truncated
    {"loss", {1.0f, 3.0f}, 0},
    {"capped", {5000.0f, 0.0f}, 65536},
};

class PieceExchangeGains : public BasicPieceExchangeNodeTest,
                           public ::testing::WithParamInterface<GainCase> {};

TEST_P(PieceExchangeGains, SixteenTimesTheChangeOfPowerInBothCities) {
  const GainCase& c = GetParam();
  const CityPowerState* const first = &mTurn->cityInfluenceState(Tavrel::CityID(0));
  const CityPowerState* const second = &mTurn->cityInfluenceState(Tavrel::CityID(1));
  mOpinion->mPower = [&](const CityPowerState& state, Tavrel::PlayerID player, Tavrel::Piece piece) {
    EXPECT_EQ(P0, player);
    EXPECT_TRUE(&state == first || &state == second);
    return (&state == first ? c.cityScale[0] : c.cityScale[1]) * static_cast<float>(piece() + 1);
  };
  EXPECT_EQ(c.weight, mNode->moveWeight(Tavrel::CityID(0), Tavrel::CityID(1), BUDDHA, RICE));
  // The share of the land covered: two of five.
  ASSERT_EQ(4u, mOpinion->mProgressSeen.size());
  for (const float progress : mOpinion->mProgressSeen) {
    EXPECT_FLOAT_EQ(0.4f, progress);
  }
}

INSTANTIATE_TEST_SUITE_P(Gains, PieceExchangeGains, ::testing::ValuesIn(GAINS),
                         [](const ::testing::TestParamInfo<GainCase>& info) { return info.param.name; });

TEST_F(BasicPieceExchangeNodeTest, KeepingTheTileWeighsItsCostOrOneWithoutAMove) {
  mOpinion->mTile = [](Tavrel::TileType type) {
    EXPECT_EQ(Tavrel::TileType(T::piece_exchange), type);
    return 2.0f;
  };
  EXPECT_EQ(1u, mNode->skipWeight(0));
  EXPECT_EQ(Opinion::weightFromValue(16.0f * mOpinion->tileCostFactor() * 2.0f), mNode->skipWeight(40));
  EXPECT_GT(mNode->skipWeight(40), 0u);
}

} // namespace
} // namespace DecisionTree
} // namespace TavrelAI
